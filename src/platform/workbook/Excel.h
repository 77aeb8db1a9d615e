// The spreadsheet application as the annual report's workbook export speaks to it: open a
// workbook, point at a sheet by its position, put values into cells, save it under another
// name, close it and quit. The export addresses everything by position and reads nothing back.
//
// Every refusal is an ExcelFout of one of three kinds, the ones the export tells apart: a
// position the workbook lacks (error 9), an operation the application refuses (error 1004: a
// protected cell, a damaged or foreign file, a save that failed) and any other failure.
//
// XlsxSjabloon (XlsxSjabloon.h) is the real one; tests put a recording one in its place.
#pragma once

#include "platform/db/Currency.h"

#include <QtCore/QString>
#include <memory>
#include <stdexcept>

namespace tv::workbook {

class ExcelFout : public std::runtime_error {
public:
    enum class Soort {
        OngeldigeIndex, // 9: a sheet position the workbook lacks
        Geweigerd,      // 1004: the application refused the operation
        Anders,         // anything else
    };
    ExcelFout(Soort soort, int nummer, QString omschrijving);

    Soort soort() const { return soort_; }
    int nummer() const { return nummer_; }
    const QString& omschrijving() const { return omschrijving_; }

    static ExcelFout OngeldigeIndex(const QString& omschrijving) { return {Soort::OngeldigeIndex, 9, omschrijving}; }
    static ExcelFout Geweigerd(const QString& omschrijving) { return {Soort::Geweigerd, 1004, omschrijving}; }

private:
    Soort soort_;
    int nummer_;
    QString omschrijving_;
};

// What goes into a cell: a text, entered as if typed (a text that is a plain number becomes
// that number, see XlsxSjabloon), or a number.
struct Celwaarde {
    enum class Soort { Tekst, Getal };
    Soort soort = Soort::Tekst;
    QString tekst;
    Currency getal;

    static Celwaarde Tekst(QString t) { return {Soort::Tekst, std::move(t), {}}; }
    static Celwaarde Getal(Currency g) { return {Soort::Getal, {}, g}; }
    bool operator==(const Celwaarde&) const = default;
};

// One sheet of an open workbook.
class ExcelBlad {
public:
    virtual ~ExcelBlad() = default;
    // The value into the cell of row `rij` and column `kolom` (both from 1).
    virtual void Cells(int rij, int kolom, const Celwaarde& waarde) = 0;
    void Cells(int rij, int kolom, const QString& tekst) { Cells(rij, kolom, Celwaarde::Tekst(tekst)); }
    void Cells(int rij, int kolom, Currency getal) { Cells(rij, kolom, Celwaarde::Getal(getal)); }
};

class ExcelWerkmap {
public:
    virtual ~ExcelWerkmap() = default;
    // The sheet at `positie` (from 1, hidden sheets counted); the same object on every call.
    virtual ExcelBlad& Sheets(int positie) = 0;
    // Writes the workbook with every value put in as a new file `pad`.
    virtual void SaveAs(const QString& pad) = 0;
    virtual void Close() = 0;
};

class ExcelApp {
public:
    virtual ~ExcelApp() = default;
    virtual std::unique_ptr<ExcelWerkmap> Open(const QString& pad) = 0;
    virtual void Quit() = 0;
};

// Whether the file is a compound document (the old binary workbook format, or a workbook
// sealed with a password): its first eight bytes are D0 CF 11 E0 A1 B1 1A E1.
bool IsSamengesteldBestand(const QString& pad);

} // namespace tv::workbook
