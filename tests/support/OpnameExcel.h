// A spreadsheet application that records what the workbook export asks of it: every value put
// into a cell with its sheet, the open, the save, the close and the quit. It can be told how
// many sheets the workbook has, to refuse a write (error 1004) or the save, so the export's
// failure paths run without a workbook file.
#pragma once

#include "platform/workbook/Excel.h"
#include "support/OoxmlLezer.h"

#include <QtCore/QStringList>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace tv::test {

struct Celopname {
    int blad = 0, rij = 0, kolom = 0;
    workbook::Celwaarde waarde;

    QString cel() const { return Celnaam(rij, kolom); }
};

class OpnameExcel : public workbook::ExcelApp {
public:
    int bladen = 23;
    // The write with this number (from 1) is refused as error 1004.
    std::optional<int> weigerSchrijven;
    bool weigerOpslaan = false;

    QString geopend, opgeslagen;
    bool gesloten = false, gestopt = false;
    std::vector<Celopname> schrijven;
    std::vector<int> bladVolgorde; // every Sheets call

    // The writes into one sheet, by cell name.
    std::map<QString, workbook::Celwaarde> blad(int positie) const
    {
        std::map<QString, workbook::Celwaarde> m;
        for (const Celopname& c : schrijven)
            if (c.blad == positie)
                m[c.cel()] = c.waarde;
        return m;
    }

    std::unique_ptr<workbook::ExcelWerkmap> Open(const QString& pad) override
    {
        geopend = pad;
        return std::make_unique<Werkmap>(*this);
    }
    void Quit() override { gestopt = true; }

private:
    class Blad : public workbook::ExcelBlad {
    public:
        Blad(OpnameExcel& app, int positie) : app_(app), positie_(positie) {}
        void Cells(int rij, int kolom, const workbook::Celwaarde& waarde) override
        {
            if (app_.weigerSchrijven && int(app_.schrijven.size()) + 1 == *app_.weigerSchrijven)
                throw workbook::ExcelFout::Geweigerd(QStringLiteral("De cel %1 is beveiligd.").arg(Celnaam(rij, kolom)));
            app_.schrijven.push_back({positie_, rij, kolom, waarde});
        }

    private:
        OpnameExcel& app_;
        int positie_;
    };
    class Werkmap : public workbook::ExcelWerkmap {
    public:
        explicit Werkmap(OpnameExcel& app) : app_(app) {}
        workbook::ExcelBlad& Sheets(int positie) override
        {
            app_.bladVolgorde.push_back(positie);
            if (positie < 1 || positie > app_.bladen)
                throw workbook::ExcelFout::OngeldigeIndex(QStringLiteral("Geen blad op positie %1.").arg(positie));
            auto& b = bladen_[positie];
            if (!b)
                b = std::make_unique<Blad>(app_, positie);
            return *b;
        }
        void SaveAs(const QString& pad) override
        {
            if (app_.weigerOpslaan)
                throw workbook::ExcelFout::Geweigerd(QStringLiteral("Opslaan geweigerd."));
            app_.opgeslagen = pad;
        }
        void Close() override { app_.gesloten = true; }

    private:
        OpnameExcel& app_;
        std::map<int, std::unique_ptr<Blad>> bladen_;
    };
};

// The maker of the application for the export, which owns what it is given: each made one
// records into `opname`, which the test keeps.
inline std::function<std::unique_ptr<workbook::ExcelApp>()> OpnameMaker(OpnameExcel& opname)
{
    class Doorgeefluik : public workbook::ExcelApp {
    public:
        explicit Doorgeefluik(OpnameExcel& o) : o_(o) {}
        std::unique_ptr<workbook::ExcelWerkmap> Open(const QString& pad) override { return o_.Open(pad); }
        void Quit() override { o_.Quit(); }

    private:
        OpnameExcel& o_;
    };
    return [&opname] { return std::make_unique<Doorgeefluik>(opname); };
}

} // namespace tv::test
