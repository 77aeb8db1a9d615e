/*
 * Loads, saves and looks up the code lists of the maintenance screen. A list travels as file
 * records through LeesCodeLijst and SchrijfCodeLijst and as Regel entries on the screen side; the
 * position ties the two together, since entry k is record k + 1. CodeLijstFout is caught here and
 * turned into a false result with an optional text in fout.
 */
#include "ledger/codelijstBestand.h"

#include "common/Ansi.h"
#include "common/CodeLijst.h"
#include "common/Snelzoeken.h"

#include <QtCore/QFile>

using namespace tv::common;

namespace tv::ledger::codelijst {

// Built once, on the first call. ZoekTabel returns a position in this order, so moving a row
// changes the numbers its callers get.
const std::vector<Tabel>& Tabellen()
{
    static const std::vector<Tabel> t = {
        {QStringLiteral("Aanmaancodering"), QStringLiteral("aanmaankd.dat")},
        {QStringLiteral("Artikelgroepen"), QStringLiteral("artgrpkd.dat")},
        {QStringLiteral("Kostenplaatsen"), QStringLiteral("kstpl.dat")},
        {QStringLiteral("Journaalpost teksten"), QStringLiteral("jptxt.dat")},
        {QStringLiteral("Relatiegroepen"), QStringLiteral("relgrpkd.dat")},
        {QStringLiteral("Betaalwijzen"), QStringLiteral("betkd.dat")},
        {QStringLiteral("Mailcodering"), QStringLiteral("mailkd.dat")},
        {QStringLiteral("Rayoncodering"), QStringLiteral("rayonkd.dat")},
        {QStringLiteral("Aanschrijfwijze"), QStringLiteral("aanschrijfkd.dat")},
        {QStringLiteral("Vertegenwoordigers"), QStringLiteral("vertkd.dat")},
        {QStringLiteral("Verzendcodering"), QStringLiteral("vzkode.dat")},
        {QStringLiteral("Landentabel"), QStringLiteral("landkd.dat")},
        {QStringLiteral("Titel/predikaat"), QStringLiteral("adelkd.dat")},
        {QStringLiteral("Titulatuur"), QStringLiteral("titelkd.dat")},
        {QStringLiteral("Voorzetsels"), QStringLiteral("voorzetsel.dat")},
        {QStringLiteral("Prijsgroep"), QStringLiteral("prijsgrpkd.dat")},
        {QStringLiteral("Leden - Burg. staat"), QStringLiteral("burgstaat.dat")},
        {QStringLiteral("Leden - Gezinsrelatie"), QStringLiteral("relatie.dat")},
        {QStringLiteral("Leden - Lidsoort"), QStringLiteral("lidsoort.dat")},
        {QStringLiteral("Leden - Lidgroep"), QStringLiteral("lidgroep.dat")},
    };
    return t;
}

bool maakAan(const QString& pad, int aantal, QString* fout)
{
    try {
        SchrijfCodeLijst(pad, std::vector<CodeLijstRecord>(std::size_t(aantal), CodeLijstRecord{0, NietIngesteld}));
        return true;
    } catch (const CodeLijstFout& e) {
        if (fout)
            *fout = e.melding();
        return false;
    }
}

bool LaadOmschrijvingTabel(const QString& pad, std::vector<Regel>& regels, QString* fout)
{
    bool ok = true;
    if (!QFile::exists(pad))
        ok = maakAan(pad, AantalRecords, fout);
    std::vector<CodeLijstRecord> records;
    try {
        records = LeesCodeLijst(pad, AantalRecords);
    } catch (const CodeLijstFout& e) {
        // If creating the file already failed, that first reason is kept and the read error does
        // not replace it.
        if (fout && ok)
            *fout = e.melding();
        ok = false;
    }
    // After a failed read the vector is empty, so this also yields the 50 entries of an empty
    // file.
    records.resize(AantalRecords); // records past the end of the file are not in use
    regels.clear();
    for (const CodeLijstRecord& r : records) {
        QString t = r.Omschrijving;
        t.remove(QChar(u'\0'));
        t = t.trimmed();
        // A record without text is shown unchecked even when its flag is set, because there is no
        // description to use.
        if (!t.isEmpty())
            regels.push_back({t, r.inGebruik()});
        else
            regels.push_back({NietIngesteld, false});
    }
    return ok;
}

bool SaveOmschrijvingTabel(const QString& pad, const std::vector<Regel>& regels, QString* fout)
{
    std::vector<CodeLijstRecord> records;
    records.reserve(regels.size());
    // The text goes to the code page and back, so the record holds what the file can store; -1 is
    // the in-use flag.
    for (const Regel& r : regels)
        records.push_back({qint16(r.aangevinkt ? -1 : 0), VanAnsi(NaarAnsi(r.tekst))});
    try {
        SchrijfCodeLijst(pad, records);
        return true;
    } catch (const CodeLijstFout& e) {
        if (fout)
            *fout = e.melding();
        return false;
    }
}

int ZoekTabel(const QString& tekst)
{
    std::vector<QString> namen;
    for (const Tabel& t : Tabellen())
        namen.push_back(t.naam);
    return common::EersteTreffer(namen, tekst.trimmed());
}

} // namespace tv::ledger::codelijst
