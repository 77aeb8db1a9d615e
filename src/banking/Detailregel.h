// One line of a list of bank mutations as the line detail reads and writes it: a statement
// line of the statement session (Afschriftregel) or an Interpay line of the Interpay list
// (Gmuregel). The detail shows the line as the list shows it, looks up the account and the
// relation the line holds, and writes its change into the line's own values; it reaches the
// caller's line only through here.
#pragma once

#include <QtCore/QString>
#include <array>
#include <optional>

namespace tv::banking {

// What the line detail changes of its line.
struct DetailWijziging {
    QString grootboek; // the account's number
    QString relnr;     // the relation's number; "" for none
    // No relation, and the line shows "-" for it ("-" was typed as the relation).
    bool streep = false;
    QString faktuurnr; // the invoice's number; "" for none
    // A statement line's booking date ("yyyymmdd") and its three descriptions, when typed over.
    std::optional<QString> boekdatum;
    std::optional<std::array<QString, 3>> omschrijving;
    // An Interpay line's counter account as the detail shows it and the relation's kind.
    std::optional<QString> tegenrekening;
    std::optional<QString> tag;
};

class Detailregel {
public:
    virtual ~Detailregel() = default;
    // An Interpay line; else a statement line.
    virtual bool interpay() const = 0;
    // The text column `kolom` shows (0: the list number).
    virtual QString kolom(int kolom) const = 0;
    // The account and the relation the line holds ("" for none), as the detail looks them up.
    virtual QString grootboek() const = 0;
    virtual QString relnr() const = 0;
    // The change written into the line ("aangepast!" from then on).
    virtual void schrijf(const DetailWijziging& w) = 0;
};

} // namespace tv::banking
