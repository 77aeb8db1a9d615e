#include "common/tabellen/Velden.h"

#include "common/Bankrekening.h"

#include "platform/db/DbError.h"
#include "platform/db/Value.h"

namespace tv::tabellen {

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
    if (c < 0 && !afwezig_.contains(naam))
        afwezig_ << naam;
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
        zetVeld(q_, c, doel);
}

void VeldLezer::lees(const char* veld, int& doel) const
{
    if (const int c = kolom(veld); c >= 0)
        zetVeld(q_, c, doel);
}

void VeldLezer::lees(const char* veld, bool& doel) const
{
    if (const int c = kolom(veld); c >= 0)
        zetVeld(q_, c, doel);
}

void VeldLezer::lees(const char* veld, Currency& doel) const
{
    if (const int c = kolom(veld); c >= 0)
        zetVeld(q_, c, doel);
}

void zetVeld(const db::Query& q, int kolom, QString& doel) { q.read(kolom, doel); }

void zetVeld(const db::Query& q, int kolom, int& doel)
{
    if (std::int64_t n = 0; q.read(kolom, n))
        doel = static_cast<int>(n);
}

void zetVeld(const db::Query& q, int kolom, bool& doel) { q.read(kolom, doel); }

void zetVeld(const db::Query& q, int kolom, double& doel)
{
    if (!q.isNull(kolom))
        doel = q.value(kolom).toDouble();
}

void zetVeld(const db::Query& q, int kolom, std::int64_t& doel) { q.read(kolom, doel); }

void zetVeld(const db::Query& q, int kolom, Currency& doel) { q.read(kolom, doel); }

RekeningVoorwaarde RekeningVoorwaardeVan(std::initializer_list<const char*> kolommen, const QString& iban)
{
    const QStringList vormen = common::RekeningZoekvormen(iban);
    if (vormen.isEmpty())
        return {QStringLiteral("0"), {}};
    const QString plekken = QStringList(vormen.size(), QStringLiteral("?")).join(u',');
    RekeningVoorwaarde v;
    QStringList delen;
    for (const char* k : kolommen) {
        delen << u'"' + QLatin1String(k) + QStringLiteral("\" IN (") + plekken + u')';
        for (const QString& f : vormen)
            v.waarden.emplace_back(f);
    }
    v.sql = u'(' + delen.join(QStringLiteral(" OR ")) + u')';
    return v;
}

} // namespace tv::tabellen
