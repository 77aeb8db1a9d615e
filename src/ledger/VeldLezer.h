// Reading the fields of a shared table's row by name, for the table readers. An
// administration made by an older version may lack a field (pknnr, for one); such a field
// keeps the row struct's default and is named in afwezig().
#pragma once

#include "platform/db/Currency.h"

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <initializer_list>

namespace tv::db { class Query; class Value; }

namespace tv::ledger {

class VeldLezer {
public:
    // `q` selects whole rows ("SELECT * FROM ..."). Fields are named by string literals.
    explicit VeldLezer(const db::Query& q);

    void lees(const char* veld, QString& doel) const;
    void lees(const char* veld, int& doel) const;
    void lees(const char* veld, bool& doel) const;
    void lees(const char* veld, Currency& doel) const;
    // The field's value; a null value when the field is absent.
    db::Value waarde(const char* veld) const;
    // The fields asked for that the table lacks.
    const QStringList& afwezig() const { return afwezig_; }

private:
    int kolom(const char* veld) const;

    const db::Query& q_;
    QHash<QString, int> kolommen_; // field name in lower case -> column
    // The column of each name already asked for, by the name's address: the readers pass
    // literals, so every row after the first finds its columns without making a text.
    mutable QHash<const void*, int> gevraagd_;
    mutable QStringList afwezig_;
};

// Fails as a read of the field would (db::DbError NoSuchField) on the first of `velden`
// that is named in `afwezig`.
void VereisVelden(const QStringList& afwezig, std::initializer_list<const char*> velden);

} // namespace tv::ledger
