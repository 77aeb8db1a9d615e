// A church council's or a deacons' book kept through the program as a treasurer keeps it:
// administration 01 from 2026 on, the kind's chart from the program's "Data" imported as the
// import screen does, documents of the memorial journal posted as the program posts them,
// budgets, the year-end into the next year, and that year opened; the workspace window of the
// kind and the readers of its printed pages.
#pragma once

#include "annual/JaarrekeningFixture.h"

#include "annual/PknSjabloon.h"
#include "annual/Werkmapexport.h"
#include "banking/ImportKerkvoogdij.h"
#include "entry/EindejaarsSessie.h"
#include "entry/posting.h"
#include "platform/db/Query.h"
#include "support/OoxmlLezer.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <map>
#include <tuple>
#include <vector>

namespace tv::test {

// A posting of a year against the bank (1220), in whole euros; in a last year's chart an
// account's cumulative debit and credit.
struct Post {
    const char* rekening;
    int debet, credit;
};

class PknBoekTest : public AnnualAccountsButtonTest {
protected:
    PknBoekTest() : AnnualAccountsButtonTest(QStringLiteral("01"), QStringLiteral("2026"))
    {
        s.database().execute(QStringLiteral("UPDATE UserGegevens SET GrbrekResultaat = '2010', PositiesGrbnr = 4, Denominatie = 0"));
        s.database().execute(QStringLiteral("INSERT INTO AdminGegevens (Administratienummer, Boekjaar) VALUES ('01', '2026')"));
    }

    // The kind's chart from the program's "Data", imported as the import screen does.
    void importeerSchema(Soort soort)
    {
        const auto i = soort == Soort::Gemeente ? banking::Instantie::Gemeente : banking::Instantie::Diaconie;
        QFile f(QStringLiteral(TV_BIN_DIR "/Data/") + banking::SchemaBestandsnaam(i));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
        const banking::Importvoorbereiding v = banking::MaakImportplan(f.readAll(), i, 4, false);
        ASSERT_TRUE(v.plan) << v.fout.toStdString();
        banking::VoerImportUit(s.database(), *v.plan, false, QStringLiteral("20260101"));
    }
    // One document of the memorial journal (5, made when missing), posted as the program posts.
    void boek(const QString& jaar, int periode, const QString& nr, const std::vector<std::tuple<const char*, const char*, int>>& regels)
    {
        if (!s.database().query(QStringLiteral("SELECT 1 FROM Dagboek WHERE DagboekKode = 5")).next())
            Administratie(s).dagboek(5, QStringLiteral("Memoriaal"));
        entry::MutatiePostRequest req;
        req.opbouw = [&](db::Database&, std::vector<entry::GrootboekMutatie>& m) {
            for (const auto& [reknr, dc, bedrag] : regels) {
                entry::GrootboekMutatie g;
                g.GrootboekReknr = QString::fromLatin1(reknr);
                g.Boekingsjaar = jaar;
                g.Periode = periode;
                g.DagboekKode = 5;
                g.BoekstukNr = nr;
                g.BoekingsDatum = jaar + (periode == 0 ? QStringLiteral("0101") : QStringLiteral("0601"));
                g.Omschrijving = QStringLiteral("Boeking ") + nr;
                g.DCKode = QString::fromLatin1(dc);
                g.Bedrag = g.BTWEXBedrag = euro(bedrag);
                g.grbkstplindex = entry::GrbKstplIndex(g.GrootboekReknr, -1);
                g.DagboekBoekdatum = entry::DagboekBoekdatumSleutel(5, g.BoekingsDatum);
                g.GrbrekBoekdatum = g.GrootboekReknr + g.BoekingsDatum;
                m.push_back(g);
            }
            return QString();
        };
        const entry::PostResult r = entry::postMutaties(s, req);
        ASSERT_TRUE(r.ok()) << nr.toStdString() << ": " << r.melding.toStdString();
    }
    // Each posting of the year as a document of its own against the bank, numbered from 0002
    // on (0001 is the opening).
    void boekTegenBank(const QString& jaar, const std::vector<Post>& posten)
    {
        int nr = 1;
        for (const Post& p : posten) {
            const QString stuk = QString::number(++nr).rightJustified(4, u'0');
            if (p.debet)
                boek(jaar, 6, stuk, {{p.rekening, "D", p.debet}, {"1220", "C", p.debet}});
            if (p.credit)
                boek(jaar, 6, stuk, {{p.rekening, "C", p.credit}, {"1220", "D", p.credit}});
        }
    }
    // The year of administration 01 opened.
    void open(const QString& jaar)
    {
        s.CloseAdministratieDatabase();
        s.DataPad = t.root() + QStringLiteral("01") + jaar + u'/';
        s.HuidigBoekjaar = jaar;
        s.OpenAdministratieDatabase();
    }
    // The year-end of the open year, empty or with the balance; the new year is open after it.
    void volgendJaar(bool metBalans)
    {
        struct : entry::EindejaarsUi {
            void voortgang(int) override {}
            void statusTekst(const QString&) override {}
        } ui;
        const QString jaar = entry::VolgendBoekjaar(s.HuidigBoekjaar);
        t.ui.expectMessage(entry::NieuwJaarGeopendTekst);
        if (metBalans)
            entry::CreateBoekjaarMetBalans(s, ui);
        else
            entry::CreateBoekjaarLeeg(s, ui);
        ASSERT_TRUE(t.ui.allShown());
        ASSERT_EQ(s.HuidigBoekjaar, jaar);
    }

    std::unique_ptr<annual::JaarrapportVenster> venster(Soort soort)
    {
        if (soort == Soort::Gemeente)
            return AnnualAccountsButtonTest::open<annual::frmJaarRapportage>();
        return AnnualAccountsButtonTest::open<annual::frmJaarrapportageDiaconie>();
    }
    // A figure as the report writes it: "1.230", "-4.710".
    QString getoond(int bedrag) const { return FormatBedrag(s, euro(bedrag), false, true); }

    // The workbook exported through the window's first export button into the program's own
    // template of the kind, as the year folder holds it afterwards; "" (a failure) when the
    // export did not end with its message of success.
    QString exporteerWerkmap(annual::JaarrapportVenster& f, Soort soort)
    {
        const QString sjabloon = sjabloonMap_.filePath(QStringLiteral("jaar.xlsx"));
        EXPECT_TRUE(annual::SchrijfPknSjabloon(soort, sjabloon));
        const QString werkmap = QDir(s.DataPad).filePath(QStringLiteral("jaar-A.xlsx"));
        QTest::mouseClick(f.cmdExport(0), Qt::LeftButton);
        t.ui.answerFile(sjabloon);
        t.ui.expectMessage(annual::GeslaagdTekst(werkmap));
        QTest::mouseClick(f.cmdBrowse(), Qt::LeftButton);
        EXPECT_TRUE(t.ui.allShown());
        return t.ui.allShown() ? werkmap : QString();
    }

private:
    QTemporaryDir sjabloonMap_;
};

// The rows of a sheet that carry a rubric ("83.10 ...") in column A: row and rubric code.
inline std::vector<std::pair<int, QString>> Rubriekrijen(const OoxmlBlad& blad)
{
    static const QRegularExpression Rubriek(QStringLiteral("^[0-9]{2}\\.[0-9]{2}"));
    std::vector<std::pair<int, QString>> uit;
    for (const auto& [plek, kop] : blad.cellen)
        if (plek.second == 1 && Rubriek.match(kop.waarde).hasMatch())
            uit.emplace_back(plek.first, kop.waarde.left(5));
    return uit;
}

// The lines of page `blad` that start with a caption at the left margin (or the indent of a
// total row) and end at or right of `vanaf`, their texts from left to right: a caption and the
// figures in their boxes stand on one line within a twip.
inline std::vector<std::vector<DrawnItem>> Rijen(const RecordingCanvas& c, int blad, double vanaf)
{
    std::map<long, std::vector<DrawnItem>> regels;
    for (const DrawnItem& d : c.texts(blad))
        regels[std::lround(d.y)].push_back(d);
    std::vector<std::vector<DrawnItem>> uit;
    for (auto& [y, r] : regels) {
        std::sort(r.begin(), r.end(), [](const DrawnItem& a, const DrawnItem& b) { return a.x < b.x; });
        if (r.size() >= 2 && (r.front().x == 250 || r.front().x == 2000) && r.back().x >= vanaf)
            uit.push_back(std::move(r));
    }
    return uit;
}

inline bool IsCijfer(const QString& t)
{
    static const QRegularExpression Bedrag(QStringLiteral("^(-?[0-9.]+|<[0-9.]+>)$"));
    return Bedrag.match(t).hasMatch();
}

// Of every such line whose last text is a figure, that figure (the column of last year), by
// caption.
inline std::map<QString, QString> LaatsteKolom(const RecordingCanvas& c, int blad, double vanaf)
{
    std::map<QString, QString> uit;
    for (const std::vector<DrawnItem>& r : Rijen(c, blad, vanaf))
        if (IsCijfer(r.back().text))
            uit[r.front().text] = r.back().text;
    return uit;
}

// Of every such line, its figures at or right of `vanaf` from left to right, by caption.
inline std::map<QString, QStringList> Rijcijfers(const RecordingCanvas& c, int blad, double vanaf)
{
    std::map<QString, QStringList> uit;
    for (const std::vector<DrawnItem>& r : Rijen(c, blad, vanaf)) {
        QStringList cijfers;
        for (const DrawnItem& d : r)
            if (d.x >= vanaf && IsCijfer(d.text))
                cijfers << d.text;
        if (!cijfers.isEmpty())
            uit[r.front().text] = cijfers;
    }
    return uit;
}

// The pages of a run that show a text.
inline std::vector<int> BladenMet(const RecordingCanvas& c, const QString& tekst)
{
    std::vector<int> b;
    for (int blad = 1; blad <= c.pages(); ++blad)
        if (vind(c, tekst, blad))
            b.push_back(blad);
    return b;
}

} // namespace tv::test
