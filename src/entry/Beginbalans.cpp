/*
 * Holds the rules for typing an opening balance as one document: it proposes a number from the
 * memorial journal, checks the number entered, totals the unposted lines and hands the document to
 * the posting engine. A number travels through it as zero-filled text, because that is the form
 * compared with the stored lines. The functions keep no state of their own; what they share is the
 * session, its database and its number width PositiesBoeknr.
 */
#include "entry/Beginbalans.h"

#include "common/Datum.h"
#include "common/SessieKern.h"
#include "common/Tekst.h"
#include "common/tabellen/Dagboeken.h"
#include "entry/EntryHulp.h"
#include "entry/JournaalRegel.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

#include <limits>

namespace tv::entry {

using namespace tv::common;
using db::Value;

namespace {

// The text as a whole number when it holds digits only.
std::optional<qint64> cijfers(const QString& t)
{
    // Any 18-digit number fits in a qint64, whose maximum has 19 digits, so the conversion below
    // cannot overflow.
    if (t.isEmpty() || t.size() > 18)
        return std::nullopt;
    // isDigit also accepts digits of other scripts; the limit of 127 leaves just 0 to 9.
    for (const QChar c : t)
        if (!c.isDigit() || c.unicode() > 127)
            return std::nullopt;
    return t.toLongLong();
}

} // namespace

std::optional<MemoriaalDagboek> GetMemoriaalDagboek(Session& s)
{
    for (const tabellen::DagboekRij& d : tabellen::LeesDagboeken(s.database())) {
        if (d.Omschrijving.left(3).toLower() != QLatin1String("mem"))
            continue;
        MemoriaalDagboek m;
        m.kode = d.DagboekKode;
        m.omschrijving = d.Omschrijving;
        m.grootboekReknr = d.GrootboekReknr;
        const auto laatste = cijfers(d.BoekstukNr.trimmed());
        // A last number "0041" proposes 42, zero-filled; an empty or non-numeric one starts at 1.
        // Past the qint32 maximum the proposal stays empty, which avoids a narrowing cast that
        // would change the number.
        const qint64 volgend = laatste ? *laatste + 1 : 1;
        if (volgend <= std::numeric_limits<qint32>::max())
            m.voorstel = PadLeftZeros(qint32(volgend), s.PositiesBoeknr);
        return m;
    }
    return std::nullopt;
}

bool ZoekBeginbalansMutaties(Session& s)
{
    auto q = s.database().query(QStringLiteral("SELECT 1 FROM GrootboekMutaties WHERE Periode = 0 LIMIT 1"));
    return q.next();
}

BeginbalansNummer ControleerBeginbalansNummer(Session& s, const QString& dagboekTekst, const QString& nummer,
                                              const QString& vorigBoekstukNr)
{
    using Soort = BeginbalansNummer::Soort;
    BeginbalansNummer o;
    // The journal is checked before the number, so with both fields empty the user hears about the
    // journal first.
    if (dagboekTekst.trimmed().isEmpty() || NumeriekeWaarde(dagboekTekst.trimmed()) == 0) {
        o.soort = Soort::GeenDagboek;
        o.melding = QStringLiteral("U heeft nog geen dagboek gekozen. Kies eerst een dagboek.");
        return o;
    }
    const QString t = nummer.trimmed();
    if (t.isEmpty()) {
        o.soort = Soort::Geweigerd;
        o.melding = QStringLiteral("Er is nog geen boekstuknummer ingegeven.");
        return o;
    }
    // Digits only, typed or pasted: "1-2" or a minus sign is no document number.
    const auto n = cijfers(t);
    const QString voluit = n && *n <= std::numeric_limits<qint32>::max() ? PadLeftZeros(qint32(*n), s.PositiesBoeknr)
                                                                         : QString();
    // A single "0" is accepted as a number, but "00" is refused. An empty voluit means the number
    // was too large for qint32 or could not be filled to the width.
    if (!n || (*n == 0 && t != QLatin1String("0")) || voluit.isEmpty()) {
        o.soort = Soort::Geweigerd;
        o.melding = QStringLiteral("Er is nog geen correct boekstuknummer ingegeven.");
        return o;
    }
    o.voluit = voluit;
    // The comparison uses the zero-filled form, so vorigBoekstukNr must be zero-filled too;
    // otherwise the document's own stored lines would make its number look taken.
    if (voluit != vorigBoekstukNr && BoekstukNrInGebruik(s, voluit)) {
        o.soort = Soort::InGebruik;
        o.melding = QStringLiteral("Het boekstuknummer '") + voluit + QStringLiteral("' is reeds in gebruik.") + CrLf
                    + QStringLiteral("Het wijzigen van dit boekstuknummer is niet toegestaan.") + CrLf + CrLf
                    + QStringLiteral("Selecteer een ander boekstuknummer.");
        o.voorstel = NextFreeBoekstukNr(s, dagboekTekst.trimmed(), nummer);
        return o;
    }
    return o;
}

Currency BerekenSaldo(Session& s, const QString& boekstukNr)
{
    // Debit 100 and credit 40 give 60. SUM over no rows is NULL, which COALESCE turns into 0 for a
    // document without unposted lines.
    auto q = s.database().query(
        QStringLiteral("SELECT COALESCE(SUM(CASE WHEN DCKode = 'D' THEN Bedrag WHEN DCKode = 'C' THEN -Bedrag ELSE 0 END), 0) "
                       "FROM Journaal WHERE BoekstukNr = ? AND MutatieGeboekt = 0"),
        {Value(boekstukNr)});
    return q.next() ? q.currency(0) : Currency();
}

PostResult PostBeginbalans(Session& s, const QString& boekstukNr, bool enkelzijdig)
{
    PostRequest req;
    req.boekstukNr = boekstukNr;
    req.enkelzijdig = enkelzijdig;
    req.beginbalans = true;
    req.herkomst = {JournaliseringModule, QStringLiteral("cmdSave_Click")}; // the screen's module, as its other boxes
    GeenSubAdministratie geen;
    return postDocument(s, req, geen);
}

} // namespace tv::entry
