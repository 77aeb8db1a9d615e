/*
 * Reads the fixed-width mutation file record by record and checks it before anything can be
 * posted. readVvbMutaties drives the work: leesRecord fills one buffer, LeesVvbRecord cuts it into
 * text fields, and the amount, date and period are then tested while the debit and credit totals
 * grow. The first wrong record ends the reading with an empty list, whereas an incomplete record
 * at the end is only flagged. The remaining functions word the results for the user.
 */
#include "members/VvbMutatiebestand.h"

#include "common/Ansi.h"
#include "common/Boekingsperiode.h"
#include "common/Bedrag.h"
#include "common/SessieKern.h"
#include "common/Tekst.h"

#include <QtCore/QDate>
#include <QtCore/QIODevice>

namespace tv::members {

using namespace tv::common;

namespace {

// Cuts before decoding, so positions and widths count bytes of the file and not characters.
QString veld(const QByteArray& r, int positie, int breedte) { return VanAnsi(r.mid(positie, breedte)); }

// The calendar decides as well: "20240230" has eight digits but is refused.
bool IsDatum(const QString& t)
{
    return t.size() == 8 && AlleenCijfers(t) && QDate::fromString(t, QStringLiteral("yyyyMMdd")).isValid();
}

// Reads up to one record from the device: fewer bytes only at its end. -1 when it fails.
qint64 leesRecord(QIODevice& bron, char* buf)
{
    qint64 gelezen = 0;
    // A device may hand over less than was asked for, so reading goes on behind the bytes already
    // in the buffer, which must have room for a full record.
    while (gelezen < VvbRecordLengte) {
        const qint64 n = bron.read(buf + gelezen, VvbRecordLengte - gelezen);
        if (n < 0)
            return -1;
        // Zero bytes mean the end only when no further data is ready.
        if (n == 0 && !bron.waitForReadyRead(0))
            break;
        gelezen += n;
    }
    return gelezen;
}

} // namespace

// Positions count from 0. Bytes 20 to 27 go into no field, and the numeric bedrag is filled in
// later by readVvbMutaties, after bedragTekst has been checked.
VVBMutatieRecord LeesVvbRecord(const QByteArray& r)
{
    VVBMutatieRecord m;
    m.periode = veld(r, 0, 2);
    m.dagboekKode = veld(r, 2, 2);
    m.boekstukNr = veld(r, 4, 8);
    m.boekingsDatum = veld(r, 12, 8);
    m.omschrijving = veld(r, 28, 30);
    m.bedragTekst = veld(r, 58, 12);
    m.dcKode = veld(r, 70, 1);
    m.relatieNr = veld(r, 71, 8);
    return m;
}

std::optional<Currency> VvbBedrag(const Session& s, const QString& tekst)
{
    // Digits with at most one separator and a minus sign in front: the form the member
    // administration writes, read by the rule of a typed amount (".5" is 0,50).
    const QString t = tekst.trimmed();
    int cijfers = 0;
    int scheidingstekens = 0;
    // "-12,50" passes; "12-" fails on the minus sign and "1.234,56" on its second separator.
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c >= u'0' && c <= u'9')
            ++cijfers;
        else if (c == u'-' && i == 0)
            continue;
        else if ((c == u',' || c == u'.') && ++scheidingstekens == 1)
            continue;
        else
            return std::nullopt;
    }
    // "-" and "," get through the loop without holding a digit.
    if (cijfers == 0)
        return std::nullopt;
    const std::optional<Currency> b = LeesBedragInvoer(s, t).bedrag;
    if (!b)
        return std::nullopt;
    // The sign is dropped, as the side comes from dcKode: "-12,50" gives 12,50.
    return b->abs();
}

VvbMutatieLezing readVvbMutaties(const Session& s, QIODevice& bron)
{
    VvbMutatieLezing l;
    auto teGroot = [&] {
        l.teGroot = true;
        l.mutaties.clear();
        l.debet = l.credit = Currency();
        return l;
    };
    // A sequential device cannot tell its full size beforehand; for that case the running count of
    // bytes in the loop keeps the limit.
    if (!bron.isSequential() && bron.size() > MaxVvbMutatiebestand)
        return teGroot();
    char buf[VvbRecordLengte];
    for (;;) {
        const qint64 n = leesRecord(bron, buf);
        if (n < 0) {
            l.leesfout = bron.errorString();
            l.mutaties.clear();
            return l;
        }
        l.bytes += n;
        if (l.bytes > MaxVvbMutatiebestand)
            return teGroot();
        // leesRecord gives less than a full record only at the end: 0 bytes is a file that ends on
        // a record boundary, anything more is a cut-off record that is not parsed.
        if (n < VvbRecordLengte) {
            l.onvolledig = n > 0;
            break;
        }
        // fromRawData does not copy buf, which the next round overwrites; the fields are decoded
        // into their own strings before that.
        VVBMutatieRecord m = LeesVvbRecord(QByteArray::fromRawData(buf, VvbRecordLengte));
        const std::int64_t nr = std::int64_t(l.mutaties.size()) + 1;
        const std::optional<Currency> bedrag = VvbBedrag(s, m.bedragTekst);
        // Chosen before the side is checked, so an unknown side points at debit; the total is
        // written only after every test has passed.
        Currency& totaal = m.dcKode == u"C" ? l.credit : l.debet;
        std::optional<Currency> nieuwTotaal;
        // The order matters: the last test uses *bedrag, which holds a value only because a
        // missing amount was caught earlier. BedragSom gives nothing when the total becomes too
        // large.
        if (m.dcKode != u"D" && m.dcKode != u"C")
            l.fout = VvbMutatieFout{nr, QStringLiteral("onbekend boekingsteken '%1'").arg(m.dcKode)};
        else if (!bedrag)
            l.fout = VvbMutatieFout{nr, QStringLiteral("geen geldig bedrag")};
        else if (!IsDatum(m.boekingsDatum))
            l.fout = VvbMutatieFout{nr, QStringLiteral("geen geldige datum")};
        else if (!LeesBoekingsperiode(m.periode))
            l.fout = VvbMutatieFout{nr, QStringLiteral("geen geldige boekingsperiode")};
        else if (!(nieuwTotaal = BedragSom(totaal, *bedrag)))
            l.fout = VvbMutatieFout{nr, TeGrootTotaalMelding};
        if (l.fout) {
            // Reading ends here: nothing of the file can be posted.
            l.mutaties.clear();
            l.debet = Currency();
            l.credit = Currency();
            return l;
        }
        m.bedrag = *bedrag;
        totaal = *nieuwTotaal;
        l.mutaties.push_back(std::move(m));
    }
    return l;
}

QString AantalMutatiesTekst(const Session& s, std::int64_t bytes)
{
    // A size that is not a multiple of the record length shows as a fraction: three and a half
    // records read as 3.5 with the session's decimal sign.
    if (bytes % VvbRecordLengte == 0)
        return QString::number(bytes / VvbRecordLengte);
    return PlatteGetalTekst(double(bytes) / VvbRecordLengte, s.DecimaalTeken);
}

QString OnjuisteMutatieTekst(const VvbMutatieFout& fout)
{
    // The number goes in first and the reason last, so a percent sign within the reason is not
    // taken for a placeholder.
    return QStringLiteral("Mutatie %1 in het mutatiebestand is onjuist: %2").arg(fout.mutatie).arg(fout.reden);
}

QString OnvolledigeMutatieTekst(std::int64_t mutatie)
{
    return QStringLiteral("Let op: het mutatiebestand eindigt met een onvolledige mutatie (mutatie %1); deze wordt niet "
                          "verwerkt.")
        .arg(mutatie);
}

} // namespace tv::members
