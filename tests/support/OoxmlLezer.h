// A workbook read back in a test, from its package: the sheets in their order with their
// names and parts, every cell with its type, value, formula and style, whether a sheet is
// protected, and per style whether it locks and how it formats; every part's bytes too, for
// comparing before and after. Independent of the program's own workbook code.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <map>
#include <optional>
#include <vector>

namespace tv::test {

// "E11" as row 11, column 5.
std::pair<int, int> Celpositie(const QString& ref);
QString Celnaam(int rij, int kolom);

struct OoxmlCel {
    int rij = 0, kolom = 0;
    QString type;        // the t attribute: "" (a number), "s", "inlineStr", "str", "b", "e"
    QString waarde;      // the text (a shared or inline string resolved) or the number as stored
    QString formule;     // the formula's text, "" for none
    QString formuleType; // "", "array", "shared"
    int stijl = 0;

    bool isGetal() const { return (type.isEmpty() || type == u"n") && !waarde.isEmpty(); }
    bool isTekst() const { return type == u"s" || type == u"inlineStr" || type == u"str"; }
    bool isLeeg() const { return waarde.isEmpty(); }
    double getal() const { return waarde.toDouble(); }
};

struct OoxmlBlad {
    QString naam;
    QString deel; // the part, "xl/worksheets/sheet1.xml"
    QString soort; // "worksheet" or "chartsheet" (the last part of the relationship type)
    bool beveiligd = false;
    std::map<std::pair<int, int>, OoxmlCel> cellen;

    // The cell at "E11", or nullptr when the sheet has none there.
    const OoxmlCel* cel(const QString& ref) const;
    const OoxmlCel* cel(int rij, int kolom) const;
    // The cell at "E11" for a test that reads it: where the sheet has none, the test fails
    // naming the sheet and the cell, and an empty cell stands in.
    const OoxmlCel& aanwezigeCel(const QString& ref) const;
    const OoxmlCel& aanwezigeCel(int rij, int kolom) const { return aanwezigeCel(Celnaam(rij, kolom)); }
};

class OoxmlWerkmap {
public:
    // Reads the workbook; the test fails (and the workbook is empty) when it cannot.
    explicit OoxmlWerkmap(const QString& pad);

    std::vector<OoxmlBlad> bladen;
    std::map<QString, QByteArray> delen; // every part by name, unpacked

    QStringList bladnamen() const;
    const OoxmlBlad& blad(int positie) const { return bladen.at(std::size_t(positie - 1)); }
    const OoxmlBlad* blad(const QString& naam) const;
    bool heeftDeel(const QString& naam) const { return delen.count(naam) > 0; }
    QByteArray deel(const QString& naam) const;
    // Of a cell style (the s of a cell): locked, and its number format ("General", "#,##0", "@").
    bool vergrendeld(int stijl) const;
    QString formaat(int stijl) const;

private:
    std::vector<bool> vergrendeld_;
    std::vector<QString> formaat_;
};

} // namespace tv::test
