#include "relations/ClieOp03.h"

#include "common/Ansi.h"
#include "common/Datum.h"

#include <stdexcept>

namespace tv::relations {

using namespace tv::common;

namespace {

constexpr int DataLengte = 50;

// The transaction kind of record 0100.
QByteArray transactiesoort(const ClieopInstellingen& i)
{
    if (i.soort == ClieopSoort::Betalingen)
        return i.zuiver ? QByteArrayLiteral("0005") : QByteArrayLiteral("0000");
    return i.zuiver ? QByteArrayLiteral("1001") : QByteArrayLiteral("1002");
}

QByteArray filler(int breedte) { return QByteArray(breedte, ' '); }

// A text of upper-case letters, as the bank reads names and descriptions.
QByteArray hoofdletters(const QString& tekst, int breedte) { return ClieopTekstveld(tekst.toUpper(), breedte); }

} // namespace

QByteArray ClieopTekstveld(const QString& tekst, int breedte)
{
    QByteArray b;
    b.reserve(breedte);
    for (qsizetype i = 0; i < tekst.size() && b.size() < breedte; ++i) {
        const QChar c = tekst.at(i);
        // One character outside the code page's plane is one character: one "?".
        if (c.isHighSurrogate() && i + 1 < tekst.size() && tekst.at(i + 1).isLowSurrogate()) {
            b.append('?');
            ++i;
            continue;
        }
        const char16_t u = c.unicode();
        if (u < 0x20 || (u >= 0x7F && u <= 0x9F)) {
            b.append(' ');
            continue;
        }
        const int code = AnsiCode(c);
        b.append(code < 0 ? '?' : char(code));
    }
    b.append(QByteArray(breedte - b.size(), ' '));
    return b;
}

QByteArray ClieopGetalveld(const QString& cijfers, int breedte)
{
    QByteArray b = cijfers.toLatin1();
    if (b.size() >= breedte)
        return b.right(breedte);
    return QByteArray(breedte - b.size(), '0') + b;
}

QByteArray ClieopGetalveld(std::int64_t waarde, int breedte)
{
    return ClieopGetalveld(QString::number(waarde), breedte);
}

std::int64_t ClieopCenten(Currency bedrag) { return bedrag.roundedHalfAwayFromZero(2).raw() / 100; }

ClieopSchrijver::ClieopSchrijver(ClieopInstellingen instellingen, QDate aanmaakdatum)
    : inst_(std::move(instellingen)), aanmaakdatum_(aanmaakdatum)
{
}

void ClieopSchrijver::record(const QByteArray& r)
{
    // A record that is not exactly 50 bytes would shift every record after it.
    if (r.size() != DataLengte)
        throw std::logic_error("ClieOp03: een record is geen 50 bytes");
    bytes_ += r;
    bytes_ += "\r\n";
}

void ClieopSchrijver::WriteClieopHeader()
{
    const bool betalen = inst_.soort == ClieopSoort::Betalingen;
    const QByteArray ddmmyy = aanmaakdatum_.toString(QStringLiteral("ddMMyy")).toLatin1();
    record("0001A" + ddmmyy + "CLIEOP03" + "TRESV" + ddmmyy.left(2) + "01" + "1" + filler(21));
    record("0010B" + QByteArray(betalen ? "00" : "10") + ClieopGetalveld(inst_.eigenRekening, 10) + "0001" + "EUR" +
           filler(26));
    record("0020A" + hoofdletters(inst_.omschrijving1, 32) + filler(13));
    // The processing date as ddmmyy from its ddmmyyyy digits; zeros when there is none.
    const QString d = ParseDatum(inst_.verwerkingsdatum);
    const QByteArray datum = d.size() == 8 ? (d.left(4) + d.right(2)).toLatin1() : QByteArrayLiteral("000000");
    record("0030B" + QByteArray(betalen ? "2" : "1") + datum + hoofdletters(inst_.opdrachtgever, 35) + "P" + filler(2));
    aantal_ = 0;
}

void ClieopSchrijver::WriteClieopTransaction(const ClieopPost& p)
{
    const bool betalen = inst_.soort == ClieopSoort::Betalingen;
    const std::int64_t centen = ClieopCenten(p.bedrag);
    const QByteArray eerste = ClieopGetalveld(betalen ? inst_.eigenRekening : p.rekening, 10);
    const QByteArray tweede = ClieopGetalveld(betalen ? p.rekening : inst_.eigenRekening.trimmed(), 10);
    record("0100A" + transactiesoort(inst_) + ClieopGetalveld(centen, 12) + eerste + tweede + filler(9));
    rekeningen_ += eerste.toLongLong() + tweede.toLongLong();
    if (!inst_.zuiver) {
        record("0110B" + hoofdletters(inst_.organisatieNaam.trimmed(), 35) + filler(10));
        record("0113B" + hoofdletters(inst_.organisatiePlaats.trimmed(), 35) + filler(10));
    }
    const QString kenmerk = p.relnr + QStringLiteral("/") + p.faktuurnr;
    if (betalen) {
        record("0150A" + ClieopTekstveld(p.betalingskenmerk.trimmed(), 16) + filler(29));
        record("0160A" + ClieopTekstveld(kenmerk, 32) + filler(13));
        // Name and place cut to 32 inside their field of 35.
        record("0170B" + hoofdletters(p.naam, 32) + filler(3) + filler(10));
        record("0173B" + hoofdletters(p.plaats, 32) + filler(3) + filler(10));
    } else {
        record("0150A" + ClieopTekstveld(kenmerk, 16) + filler(29));
        record("0160A" +
               ClieopTekstveld(inst_.omschrijving1.trimmed().toUpper() + QStringLiteral(" ") + inst_.omschrijving2.trimmed(),
                               32) +
               filler(13));
    }
    ++aantal_;
    if (__builtin_add_overflow(centen_, centen, &centen_))
        totaalPast_ = false;
}

void ClieopSchrijver::WriteClieopTrailer()
{
    record("9990A" + ClieopGetalveld(centen_, 18) + ClieopGetalveld(rekeningen_, 10) + ClieopGetalveld(aantal_, 7) +
           filler(10));
    record("9999A" + filler(45));
}

std::optional<QByteArray> BouwClieop03(const ClieopInstellingen& instellingen, const std::vector<ClieopPost>& posten,
                                       QDate aanmaakdatum)
{
    if (posten.size() > 9999999)
        return std::nullopt;
    ClieopSchrijver w(instellingen, aanmaakdatum);
    w.WriteClieopHeader();
    for (const ClieopPost& p : posten)
        w.WriteClieopTransaction(p);
    if (!w.totaalPast() || w.centenTotaal() > 999999999999999999LL)
        return std::nullopt;
    w.WriteClieopTrailer();
    return w.bytes();
}

} // namespace tv::relations
