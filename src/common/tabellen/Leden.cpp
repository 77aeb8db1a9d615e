/*
 * Selects members from LedenGegevens and turns the rows into LidRij, the shorter LidRegel, a yes
 * or no, or a list of member numbers. The functions share no state: each runs its own statement on
 * the database passed in and reads the result before it returns. Texts to look for are bound as
 * values; LedenGesorteerd puts a field name into the statement itself, and therefore checks it
 * first.
 */
#include "common/tabellen/Leden.h"

#include "common/Bankrekening.h"
#include "common/tabellen/Velden.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/JetLike.h"
#include "platform/db/Query.h"

namespace tv::tabellen {

std::optional<LidRij> LeesLid(db::Database& d, const QString& regnr)
{
    auto q = d.query(QStringLiteral("SELECT * FROM LedenGegevens WHERE Regnr = ? ORDER BY rowid LIMIT 1"), {regnr});
    return EersteRij<LidRij>(q);
}

bool BestaatLid(db::Database& d, const QString& regnr)
{
    auto q = d.query(QStringLiteral("SELECT EXISTS(SELECT 1 FROM LedenGegevens WHERE Regnr = ?)"), {regnr});
    return q.next() && q.integer(0) != 0;
}

std::optional<LidRij> EersteLidVanGezin(db::Database& d, const QString& gezinsNr)
{
    auto q = d.query(QStringLiteral("SELECT * FROM LedenGegevens WHERE gezinsNr = ? ORDER BY gezinsNr, rowid LIMIT 1"),
                     {gezinsNr});
    return EersteRij<LidRij>(q);
}

std::vector<LidRij> LedenGesorteerd(db::Database& d, const QString& veld, const std::function<void()>& tik)
{
    // Only a field of the row goes into the statement.
    bool bekend = false;
    LidRij leeg;
    // A column name cannot be bound as a value, so veld must equal one of the names that velden
    // passes, case included: "Achternaam" is taken, "achternaam" throws.
    LidRij::velden(leeg, [&](const char* naam, auto&) { bekend = bekend || veld == QLatin1String(naam); });
    if (!bekend)
        throw db::DbError(db::DbError::Kind::NoSuchField, QStringLiteral("LedenGegevens.") + veld);
    // SQLite can read a quoted name that matches no column as a plain text, which would sort
    // nothing and raise no error; the check above keeps that from happening.
    auto q = d.query(QStringLiteral("SELECT * FROM LedenGegevens ORDER BY \"%1\", rowid").arg(veld));
    return AlleRijen<LidRij>(q, tik);
}

std::vector<LidRij> ZoekLeden(db::Database& d, LedenZoekwijze wijze, const QString& tekst)
{
    QString sql = QStringLiteral("SELECT * FROM LedenGegevens ");
    std::vector<db::Value> p;
    switch (wijze) {
    case LedenZoekwijze::Alles:
        sql += QStringLiteral("ORDER BY Achternaam, Regnr");
        break;
    case LedenZoekwijze::Achternaam:
        // Without case in every letter, not in A to Z alone.
        db::RegistreerVouw(d);
        sql += QStringLiteral("WHERE ") + db::BegintMetSql(QStringLiteral("Achternaam")) + QStringLiteral(" OR ")
               + db::WoordBegintMetSql(QStringLiteral("Achternaam")) + QStringLiteral(" ORDER BY Achternaam, Regnr");
        // The two conditions together take the text three times; the number of values has to stay
        // in step with their placeholders.
        p = {tekst, tekst, tekst};
        break;
    case LedenZoekwijze::Lidnummer:
        // The stored number is cut to the length of the text: for "12", member 1234 gives "12" and
        // matches, member 312 gives "31" and does not.
        sql += QStringLiteral("WHERE substr(Regnr, 1, length(?)) = ? COLLATE NOCASE ORDER BY Regnr");
        p = {tekst, tekst};
        break;
    }
    auto q = d.query(sql, p);
    return AlleRijen<LidRij>(q);
}

std::vector<LidRegel> LedenLijst(db::Database& d, const std::function<void()>& tik)
{
    auto q = d.query(QStringLiteral("SELECT Regnr, gezinsNr, Achternaam, Voorletters, Roepnaam, Gebdatum, recordcode "
                                    "FROM LedenGegevens ORDER BY Regnr, rowid"));
    return AlleRijen<LidRegel>(q, tik);
}

QStringList LedenMetRekening(db::Database& d, const QString& iban)
{
    const RekeningZoekopdracht z = RekeningZoekopdrachtVan(d, QStringLiteral("LedenGegevens"),
                                                           QStringLiteral("Regnr, BankNr, PostbankNr"), {"BankNr", "PostbankNr"}, iban);
    auto q = d.query(z.sql, z.waarden);
    QStringList nummers;
    // The columns follow the select list above: 1 is BankNr, 2 is PostbankNr. A selected row
    // counts only if RekeningenGelijk accepts one of them. A number is compared with the last one
    // taken only, so repeats are dropped because the rows of one number follow each other: 5, 5, 7
    // gives 5, 7.
    while (q.next())
        if (common::RekeningenGelijk(q.value(1).toString(), iban) || common::RekeningenGelijk(q.value(2).toString(), iban))
            if (nummers.isEmpty() || nummers.back() != q.value(0).toString())
                nummers << q.value(0).toString();
    return nummers;
}

} // namespace tv::tabellen
