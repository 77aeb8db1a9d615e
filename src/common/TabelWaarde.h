// The value formatter of the table browser: a stored field value as the text a bookkeeper
// expects (descriptions for codes, words for flags, display forms for amounts and dates).
#pragma once

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <vector>

namespace tv::db { class Value; }

namespace tv::common {

class Session;

// The marker that tells the browser to leave the record out (a subtotal line).
inline const QString NietGeldig = QStringLiteral("nonvalid");

// True when the field of the table has a rule that can answer NietGeldig (names in any case),
// so that a browser needs to look at only those fields to leave records out.
bool KanNietGeldigZijn(const QString& veldnaam, const QString& tabelnaam);

// The display text of a field of a table (names in any case); never throws.
QString FormatEigenOverzichtVeld(Session& s, const QString& veldnaam, const db::Value& waarde,
                                 const QString& tabelnaam);

// The same texts for the fields of one table over a whole run: each field's rule found once,
// and each description the rules look up (code lists, groupings, journals, VAT codes) read,
// and each date formatted, once per value. The descriptions read are those of the moment of
// the first lookup.
class EigenOverzichtOpmaak {
public:
    EigenOverzichtOpmaak(Session& s, const QString& tabelnaam, const QStringList& velden);
    ~EigenOverzichtOpmaak();
    // The text of field `veld` (its position in `velden`), as FormatEigenOverzichtVeld gives it.
    QString tekst(int veld, const db::Value& waarde);

private:
    Session& s_;
    std::vector<const void*> regels_;
    std::vector<QHash<QString, QString>> opgezocht_;
    std::vector<QHash<qint64, QString>> opgezochtGetal_; // a whole number looked up, without a text of it
};

} // namespace tv::common
