/*
 * Turns a batch of payments or collections into a ClieOp03 file of fixed-width records and places
 * it together with the marks of its items. ExporteerClieop sets the IBAN items aside, checks the
 * other accounts and has BouwClieop03 make the whole file in memory before anything is written to
 * the folder. ClieopSchrijver must be driven in the order header, items, trailer, because the
 * items add to the running totals that the trailer prints. What the user must know comes back as
 * messages in a ClieopUitslag, in the order they are to be shown.
 */
#include "relations/ClieOp03.h"

#include "common/Ansi.h"
#include "common/Bankrekening.h"
#include "common/Bestand.h"
#include "common/Datum.h"
#include "common/Foutafhandeling.h"
#include "common/SessieKern.h"
#include "common/tabellen/UserGegevens.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Ui.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace tv::relations {

using namespace tv::common;

namespace {

// Data bytes of one record, without its line end; record() refuses any other sum of field widths.
constexpr int DataLengte = 50;

// The transaction kind of record 0100.
QByteArray transactiesoort(const ClieopInstellingen& i)
{
    // `zuiver` also decides in WriteClieopTransaction whether records 0110 and 0113 follow, so
    // this kind and those records must change together.
    if (i.soort == ClieopSoort::Betalingen)
        return i.zuiver ? QByteArrayLiteral("0005") : QByteArrayLiteral("0000");
    return i.zuiver ? QByteArrayLiteral("1001") : QByteArrayLiteral("1002");
}

// Blanks of a field, from one buffer.
QByteArrayView filler(int breedte)
{
    // Static, because the returned view points into it and must still be valid when record()
    // copies it. A width above DataLengte has no bytes here.
    static const QByteArray spaties(DataLengte, ' ');
    return QByteArrayView(spaties).first(breedte);
}

// A text of upper-case letters, as the bank reads names and descriptions.
QByteArray hoofdletters(const QString& tekst, int breedte)
{
    // Plain ASCII (nearly every name) upper-cased in place; any other text by the full rules,
    // which may lengthen it ("ß" becomes "SS") before the cut.
    for (QChar c : tekst)
        if (c.unicode() >= 0x80)
            return ClieopTekstveld(tekst.toUpper(), breedte);
    // Each character is below 0x80 here and gives one byte, so upper-casing after the cut yields
    // the same as before it.
    QByteArray b = ClieopTekstveld(tekst, breedte);
    for (char& c : b)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return b;
}

} // namespace

// Gives exactly `breedte` bytes whatever the text: left-aligned, filled with blanks, cut when too
// long. "Jan" in 5 places becomes "Jan" and two blanks. The records rely on this fixed width.
QByteArray ClieopTekstveld(const QString& tekst, int breedte)
{
    QByteArray b(breedte, ' ');
    char* uit = b.data();
    int n = 0;
    for (qsizetype i = 0; i < tekst.size() && n < breedte; ++i) {
        const QChar c = tekst.at(i);
        // One character outside the code page's plane is one character: one "?".
        if (c.isHighSurrogate() && i + 1 < tekst.size() && tekst.at(i + 1).isLowSurrogate()) {
            uit[n++] = '?';
            ++i;
            continue;
        }
        const char16_t u = c.unicode();
        // Control characters become a blank, so a line break inside a name cannot split a record.
        if (u < 0x20 || (u >= 0x7F && u <= 0x9F)) {
            uit[n++] = ' ';
            continue;
        }
        const int code = u < 0x7F ? int(u) : AnsiCode(c);
        uit[n++] = code < 0 ? '?' : char(code);
    }
    return b;
}

// "123" in 5 places becomes "00123", and "12345678901" in 10 places keeps "2345678901". Characters
// are copied without a check, so the text must be digits already.
QByteArray ClieopGetalveld(const QString& cijfers, int breedte)
{
    // The last `breedte` characters, zeros before a shorter text.
    QByteArray b(breedte, '0');
    const qsizetype n = std::min<qsizetype>(cijfers.size(), breedte);
    for (qsizetype i = 0; i < n; ++i)
        b[breedte - n + i] = char(cijfers.at(cijfers.size() - n + i).toLatin1());
    return b;
}

QByteArray ClieopGetalveld(std::int64_t waarde, int breedte)
{
    // A 64-bit number takes at most 20 characters with its sign, so 24 leaves room for the closing
    // zero byte.
    char cijfers[24];
    const int n = std::snprintf(cijfers, sizeof cijfers, "%lld", static_cast<long long>(waarde));
    QByteArray b(breedte, '0');
    // A number wider than the field loses its leading digits without an error. The account total
    // in the trailer uses this; for the amounts and the count, BouwClieop03 guards the upper
    // limits.
    const int deel = std::min(n, breedte);
    std::memcpy(b.data() + breedte - deel, cijfers + n - deel, std::size_t(deel));
    return b;
}

// The raw value counts ten-thousandths, so after rounding to two decimals the division is exact:
// 12.345 becomes 12.35, raw 123500, which gives 1235 cents.
std::int64_t ClieopCenten(Currency bedrag) { return bedrag.roundedHalfAwayFromZero(2).raw() / 100; }

// The parameter is moved into inst_ first, so the body must read inst_ and not `instellingen`.
ClieopSchrijver::ClieopSchrijver(ClieopInstellingen instellingen, QDate aanmaakdatum)
    : inst_(std::move(instellingen)), aanmaakdatum_(aanmaakdatum)
{
    // What every item of the batch writes alike.
    soort_ = transactiesoort(inst_);
    eigen_ = ClieopGetalveld(inst_.eigenRekening.trimmed(), 10);
    organisatieNaam_ = hoofdletters(inst_.organisatieNaam.trimmed(), 35);
    organisatiePlaats_ = hoofdletters(inst_.organisatiePlaats.trimmed(), 35);
    // Only the first description is upper-cased: "Huur" and "maart" give "HUUR maart", filled up
    // to 32 places.
    omschrijving_ = ClieopTekstveld(inst_.omschrijving1.trimmed().toUpper() + QStringLiteral(" ") + inst_.omschrijving2.trimmed(), 32);
}

void ClieopSchrijver::reserveer(std::size_t posten)
{
    // Four header and two trailer records, and at most seven per item (a payment that is not
    // `zuiver`). Ten items reserve 76 records, so the buffer need not grow on the way.
    bytes_.reserve(qsizetype((6 + posten * 7) * ClieopRecordLengte));
}

// The parts are views, often of temporaries in the call itself; they live until the call ends, so
// they must be copied here and not kept.
void ClieopSchrijver::record(std::initializer_list<QByteArrayView> delen)
{
    // A record that is not exactly 50 bytes would shift every record after it.
    qsizetype lengte = 0;
    for (QByteArrayView d : delen)
        lengte += d.size();
    // Checked before the buffer grows, so a refused record leaves no partial bytes behind.
    if (lengte != DataLengte)
        throw std::logic_error("ClieOp03: een record is geen 50 bytes");
    const qsizetype plek = bytes_.size();
    bytes_.resize(plek + ClieopRecordLengte);
    // Taken after the resize, which may move the buffer.
    char* uit = bytes_.data() + plek;
    for (QByteArrayView d : delen) {
        std::memcpy(uit, d.data(), std::size_t(d.size()));
        uit += d.size();
    }
    uit[0] = '\r';
    uit[1] = '\n';
}

void ClieopSchrijver::WriteClieopHeader()
{
    const bool betalen = inst_.soort == ClieopSoort::Betalingen;
    const QByteArray ddmmyy = aanmaakdatum_.toString(QStringLiteral("ddMMyy")).toLatin1();
    record({"0001A", ddmmyy, "CLIEOP03", "TRESV", ddmmyy.first(2), "01", "1", filler(21)});
    record({"0010B", betalen ? "00" : "10", ClieopGetalveld(inst_.eigenRekening, 10), "0001", "EUR", filler(26)});
    record({"0020A", hoofdletters(inst_.omschrijving1, 32), filler(13)});
    // The processing date as ddmmyy from its ddmmyyyy digits; zeros when there is none.
    const QString d = ParseDatum(inst_.verwerkingsdatum);
    // "15032012" becomes "150312": day and month, then the last two digits of the year.
    const QByteArray datum = d.size() == 8 ? (d.left(4) + d.right(2)).toLatin1() : QByteArrayLiteral("000000");
    record({"0030B", betalen ? "2" : "1", datum, hoofdletters(inst_.opdrachtgever, 35), "P", filler(2)});
    aantal_ = 0;
}

// Writes one item as three to seven records and adds it to the totals. The order of the records is
// part of the format.
void ClieopSchrijver::WriteClieopTransaction(const ClieopPost& p)
{
    const bool betalen = inst_.soort == ClieopSoort::Betalingen;
    const std::int64_t centen = ClieopCenten(p.bedrag);
    const QByteArray rekening = ClieopGetalveld(p.rekening, 10);
    // The paying account comes first: our own for payments, the relation's for collections.
    const QByteArray& eerste = betalen ? eigen_ : rekening;
    const QByteArray& tweede = betalen ? rekening : eigen_;
    record({"0100A", soort_, ClieopGetalveld(centen, 12), eerste, tweede, filler(9)});
    // Both accounts of each item count, our own included every time: 1234 and 123456789 add
    // 123458023.
    rekeningen_ += eerste.toLongLong() + tweede.toLongLong();
    if (!inst_.zuiver) {
        record({"0110B", organisatieNaam_, filler(10)});
        record({"0113B", organisatiePlaats_, filler(10)});
    }
    const QString kenmerk = p.relnr + u'/' + p.faktuurnr;
    if (betalen) {
        record({"0150A", ClieopTekstveld(p.betalingskenmerk.trimmed(), 16), filler(29)});
        record({"0160A", ClieopTekstveld(kenmerk, 32), filler(13)});
        // Name and place cut to 32 inside their field of 35.
        record({"0170B", hoofdletters(p.naam, 32), filler(3), filler(10)});
        record({"0173B", hoofdletters(p.plaats, 32), filler(3), filler(10)});
    } else {
        // A collection has its relation and invoice number in these 16 places, where a payment has
        // its payment reference; a longer text is cut.
        record({"0150A", ClieopTekstveld(kenmerk, 16), filler(29)});
        record({"0160A", omschrijving_, filler(13)});
    }
    ++aantal_;
    // An overflow leaves a wrapped total in centen_, so totaalPast_ goes false and stays so;
    // BouwClieop03 reads it before the trailer is written.
    if (__builtin_add_overflow(centen_, centen, &centen_))
        totaalPast_ = false;
}

void ClieopSchrijver::WriteClieopTrailer()
{
    // The account total keeps only its last ten digits: 12345678901 is written as "2345678901".
    // The count is of items, not of records.
    record({"9990A", ClieopGetalveld(centen_, 18), ClieopGetalveld(rekeningen_, 10), ClieopGetalveld(aantal_, 7),
            filler(10)});
    record({"9999A", filler(45)});
}

std::optional<QByteArray> BouwClieop03(const ClieopInstellingen& instellingen, const std::vector<ClieopPost>& posten,
                                       QDate aanmaakdatum)
{
    // The trailer has seven places for the number of items.
    if (posten.size() > 9999999)
        return std::nullopt;
    ClieopSchrijver w(instellingen, aanmaakdatum);
    w.reserveer(posten.size());
    w.WriteClieopHeader();
    for (const ClieopPost& p : posten)
        w.WriteClieopTransaction(p);
    // The trailer has 18 places for the total in cents; a larger one would lose its leading
    // digits, so no file is made.
    if (!w.totaalPast() || w.centenTotaal() > 999999999999999999LL)
        return std::nullopt;
    w.WriteClieopTrailer();
    return w.bytes();
}

ClieopOrganisatie LeesClieopOrganisatie(db::Database& db)
{
    const tabellen::UserGegevensRij u = tabellen::LeesUserGegevens(db);
    // Filled by position, so the order of the fields in ClieopOrganisatie matters.
    return {u.incassantnaam, u.incassorekening, u.Woonplaats};
}

std::optional<QString> ClieopRekening(const QString& tekst)
{
    QString t = tekst;
    t.remove(u'.').remove(u' ');
    if (t.isEmpty() || t.size() > 10)
        return std::nullopt;
    // Compared with '0' to '9' because QChar::isDigit also accepts the digits of other scripts.
    for (QChar c : t)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    // Numbers of up to eight digits skip the eleven test and are accepted as they are.
    if (t.size() >= 9 && !IsElfProef(t))
        return std::nullopt;
    return t;
}

// A bad own account is reported alone, since it stops the whole batch; bad item accounts are
// gathered into one message. Nothing returned means every account passed.
std::optional<Weigering> ControleerClieopRekeningen(const QString& eigenRekening, const std::vector<ClieopPost>& posten)
{
    if (!ClieopRekening(StripBankrekening(eigenRekening)))
        return Weigering{OngeldigEigenRekeningMelding, ui::vbCritical, QStringLiteral("Foutboodschap")};
    QString rijen;
    for (const ClieopPost& p : posten)
        if (!ClieopRekening(p.rekening))
            rijen += CrLf + p.relnr + QStringLiteral(" - ") + p.naam + QStringLiteral(" - ") + p.rekening;
    if (rijen.isEmpty())
        return std::nullopt;
    return Weigering{OngeldigeRekeningenMelding + rijen, ui::vbCritical, QStringLiteral("Foutboodschap")};
}

namespace {

ClieopUitslag mislukt(std::vector<Weigering> eerst = {})
{
    // The general failure text goes last, after the specific reasons the caller gave.
    eerst.push_back({ClieopMisluktMelding, ui::vbExclamation, {}});
    return {false, std::move(eerst)};
}

} // namespace

QString BestandBestaatTekst(const QString& pad)
{
    const QFileInfo f(pad);
    // Both values go into one arg() call, so a "%1" or "%2" within a file or folder name is not
    // replaced in its turn.
    return QStringLiteral("Er staat al een bestand %1 in de map %2. Het wordt niet vervangen: misschien heeft de bank het "
                          "nog niet ontvangen. Lever het eerst in of zet het elders, en maak daarna het nieuwe bestand.")
        .arg(f.fileName(), QDir::toNativeSeparators(f.absolutePath()));
}

ClieopUitslag ExporteerClieop(db::Database& db, const ClieopInstellingen& instellingen,
                              const std::vector<ClieopPost>& aangeboden, const QString& map, QDate vandaag,
                              const std::function<void(const QString&)>& stap)
{
    // An IBAN has no place in ClieOp03: those items are left out and named, and go with the
    // SEPA file.
    if (IsIban(instellingen.eigenRekening))
        return {false, {{ClieopEigenIbanMelding.arg(FormatIban(instellingen.eigenRekening)), ui::vbCritical,
                         QStringLiteral("Foutboodschap")}}};
    std::vector<ClieopPost> posten;
    std::vector<Weigering> weggelaten;
    {
        QString rijen;
        for (const ClieopPost& p : aangeboden) {
            if (IsIban(p.rekening))
                rijen += CrLf + p.relnr + QStringLiteral(" - ") + p.naam + QStringLiteral(" - ") + FormatIban(p.rekening);
            else
                posten.push_back(p);
        }
        if (!rijen.isEmpty())
            weggelaten.push_back({ClieopIbanWeggelatenMelding + rijen, ui::vbExclamation, {}});
        // Reached when every item has an IBAN, and also for an empty batch, which then returns
        // without a message.
        if (posten.empty())
            return {false, std::move(weggelaten)};
    }
    if (auto m = ControleerClieopRekeningen(instellingen.eigenRekening, posten))
        return {false, {*m}};
    ClieopInstellingen inst = instellingen;
    // The same expression was tested by ControleerClieopRekeningen just above, so there is a value
    // to take.
    inst.eigenRekening = *ClieopRekening(StripBankrekening(instellingen.eigenRekening));
    const std::optional<QByteArray> bestand = BouwClieop03(inst, posten, vandaag);
    if (!bestand)
        return mislukt();

    // The target: a folder that is gone is a medium that is not there.
    const QFileInfo doel(map);
    if (!doel.exists())
        return mislukt({{GeenDisketteMelding, ui::vbCritical, {}}});
    if (!doel.isDir())
        return mislukt({{OnbekendeFoutMelding + CrLf + map + QStringLiteral(" is geen map."), ui::vbCritical, {}}});

    // The payment references that record 0150 cuts to its 16 places, named.
    QString afgekapt;
    if (inst.soort == ClieopSoort::Betalingen)
        for (const ClieopPost& p : posten)
            if (p.betalingskenmerk.trimmed().size() > ClieopKenmerkLengte)
                afgekapt += CrLf + p.relnr + QStringLiteral(" - ") + p.naam + QStringLiteral(" - ") + p.betalingskenmerk.trimmed();
    if (!afgekapt.isEmpty())
        weggelaten.push_back({ClieopKenmerkAfgekaptMelding + afgekapt, ui::vbInformation, {}});

    // The file and the marks of its items as one outcome (BetaalbestandPlaatsen.h).
    TePlaatsenBestand b{map, ClieopBestandsnaam, *bestand, {}, {}};
    // Only the items in the file are marked; those left out for their IBAN keep their state and
    // can still be exported elsewhere.
    b.posten.reserve(posten.size());
    for (const ClieopPost& p : posten)
        b.posten.push_back(p.rowid);
    // The file name belongs to no series, so a file already there ends in Bestaat instead of a
    // next number.
    ClieopUitslag u = ClieopUitslagVan(PlaatsBetaalbestand(db, b, stap), ClieopMisluktMelding);
    // The items left out or cut are named before the outcome of the batch.
    if (u.gelukt)
        u.meldingen.insert(u.meldingen.begin(), weggelaten.begin(), weggelaten.end());
    return u;
}

// The closing text comes from the caller; here the parameter `mislukt` hides the helper function
// of that name.
ClieopUitslag ClieopUitslagVan(const PlaatsUitslag& u, const QString& mislukt)
{
    using S = PlaatsUitslag::Soort;
    const Weigering slot{mislukt, ui::vbExclamation, {}};
    switch (u.soort) {
    // Only success passes the path on as a result; the failures that name it do so inside their
    // message.
    case S::Geplaatst: return {true, {}, u.pad};
    case S::IntussenGeexporteerd: return {false, {{IntussenGeexporteerdMelding, ui::vbExclamation, {}}}};
    case S::Bestaat: return {false, {{BestandBestaatTekst(u.pad), ui::vbExclamation, {}}}};
    case S::Schrijffout:
        return {false,
                {{OnbekendeFoutMelding + CrLf + QStringLiteral("Het bestand %1 kon niet worden geschreven (%2).").arg(u.pad, u.fout),
                  ui::vbCritical, {}},
                 slot}};
    // Another computer holding the administration is no fault: the busy message says so.
    case S::Bezet: return {false, {{common::BezetTekst(mislukt), ui::vbExclamation, {}}}};
    case S::Databasefout: break;
    }
    // A database failure gives only the closing text, as no further reason comes with it.
    return {false, {slot}};
}

} // namespace tv::relations
