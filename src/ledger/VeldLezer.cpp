/*
 * Finds the columns of a query result by field name and copies their values into the caller's
 * variables. The constructor maps the column names once; each read then goes through kolom(),
 * which remembers its answer and notes a missing field. A caller can hand that list of missing
 * names to VereisVelden to fail on the fields it cannot do without.
 */
#include "ledger/VeldLezer.h"

#include "platform/db/DbError.h"
#include "platform/db/Query.h"

namespace tv::ledger {

// Only a reference to q is kept, so the query must outlive the reader. A read takes its value from
// the row q stands on at that moment.
VeldLezer::VeldLezer(const db::Query& q) : q_(q)
{
    for (int c = 0; c < q.columnCount(); ++c)
        kolommen_.insert(q.columnName(c).toLower(), c);
}

int VeldLezer::kolom(const char* veld) const
{
    if (const auto it = gevraagd_.constFind(veld); it != gevraagd_.cend())
        return it.value();
    const QString naam = QString::fromLatin1(veld);
    const int c = kolommen_.value(naam.toLower(), -1);
    // The same name at another address is not found in gevraagd_ and gets here again; the test
    // keeps it from being listed twice.
    if (c < 0 && !afwezig_.contains(naam))
        afwezig_ << naam;
    // A miss is stored as well, as -1, so later rows do not search for it again.
    gevraagd_.insert(veld, c);
    return c;
}

void VereisVelden(const QStringList& afwezig, std::initializer_list<const char*> velden)
{
    for (const char* veld : velden)
        if (afwezig.contains(QString::fromLatin1(veld)))
            throw db::DbError(db::DbError::Kind::NoSuchField,
                              QStringLiteral("Het veld '%1' bestaat niet.").arg(QString::fromLatin1(veld)));
}

db::Value VeldLezer::waarde(const char* veld) const
{
    const int c = kolom(veld);
    return c < 0 ? db::Value() : q_.value(c);
}

void VeldLezer::lees(const char* veld, QString& doel) const
{
    if (const int c = kolom(veld); c >= 0)
        doel = q_.value(c).toString();
}

void VeldLezer::lees(const char* veld, int& doel) const
{
    if (const int c = kolom(veld); c >= 0)
        doel = q_.value(c).toInt32();
}

void VeldLezer::lees(const char* veld, bool& doel) const
{
    if (const int c = kolom(veld); c >= 0)
        doel = q_.value(c).toBool();
}

void VeldLezer::lees(const char* veld, Currency& doel) const
{
    if (const int c = kolom(veld); c >= 0)
        doel = q_.currency(c);
}

} // namespace tv::ledger
