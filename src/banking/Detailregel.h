// One line of a list of bank mutations as the line detail reads and writes it: the statement
// list's or the Interpay list's, at the position the list shows it. The detail reaches the
// caller's line only through here.
#pragma once

#include <QtCore/QString>
#include <QtGui/QColor>

namespace tv::banking {

class Detailregel {
public:
    virtual ~Detailregel() = default;
    // The text column `kolom` shows (0: the list number).
    virtual QString kolom(int kolom) const = 0;
    virtual void zetKolom(int kolom, const QString& tekst) = 0;
    // The line's hidden tag: the relation kind of its match.
    virtual QString tag() const = 0;
    virtual void zetTag(const QString& tag) = 0;
    // The line's text colour; invalid for the list's own.
    virtual QColor kleur() const = 0;
    virtual void zetKleur(const QColor& kleur) = 0;
};

} // namespace tv::banking
