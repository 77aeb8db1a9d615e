// How the readers of the shared tables read a row: by the names of its fields, never by
// position. Each row struct names its fields in stored order in one member template,
//
//     template <class R, class F> static void velden(R& r, F&& f)
//     {
//         f("GrootboekReknr", r.GrootboekReknr);
//         f("Omschrijving", r.Omschrijving);
//         ...
//     }
//
// which the reader hands to a RijLezer over a selection of whole rows ("SELECT * FROM ...").
// The lezer finds each field's column once, by name without regard to case. A field the table
// lacks (an administration made by an older version lacks pknnr, say) keeps the struct's
// default and is named in afwezig(); a Null value keeps the default too. A member is a
// QString, an int, a bool, a double, a std::int64_t or a Currency. Writers of a whole row walk
// the same list (the relation register does).
#pragma once

#include "platform/db/Currency.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Value.h"

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <vector>

namespace tv::db { class Value; }

namespace tv::tabellen {

// The columns of a selection by field name.
class VeldLezer {
public:
    explicit VeldLezer(const db::Query& q);

    // The column of the field, -1 when the selection lacks it (and the name is remembered in
    // afwezig()). Fields are named by string literals.
    int kolom(const char* veld) const;
    void lees(const char* veld, QString& doel) const;
    void lees(const char* veld, int& doel) const;
    void lees(const char* veld, bool& doel) const;
    void lees(const char* veld, Currency& doel) const;
    // The field's value; a null value when the field is absent.
    db::Value waarde(const char* veld) const;
    // The fields asked for that the selection lacks.
    const QStringList& afwezig() const { return afwezig_; }

private:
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

// One column into a member; a Null value leaves the member as it is.
void zetVeld(const db::Query& q, int kolom, QString& doel);
void zetVeld(const db::Query& q, int kolom, int& doel);
void zetVeld(const db::Query& q, int kolom, bool& doel);
void zetVeld(const db::Query& q, int kolom, double& doel);
void zetVeld(const db::Query& q, int kolom, std::int64_t& doel);
void zetVeld(const db::Query& q, int kolom, Currency& doel);

// The rows of a selection as row structs R (see above). A struct with a member `rowid` gets
// the row's identity from a column "rowid" ("SELECT rowid, * FROM ..."); one with a member
// `afwezig` (a QStringList) gets the fields the table lacks.
template <class R>
class RijLezer {
public:
    explicit RijLezer(const db::Query& q) : q_(q)
    {
        // A field is first looked for where the stored order puts it: in the column after the
        // previous field's (or the one after that, past a "rowid" in front). Only a field found
        // elsewhere, or not at all, is looked up by name, and only then are the names mapped.
        std::optional<VeldLezer> namen;
        const int n = q.columnCount();
        int volgende = 0;
        R leeg;
        R::velden(leeg, [&](const char* naam, auto&) {
            const QLatin1StringView veld(naam);
            int c = -1;
            for (int k = volgende; k < std::min(volgende + 2, n) && c < 0; ++k)
                if (q.columnNamed(k, veld))
                    c = k;
            if (c < 0) {
                if (!namen)
                    namen.emplace(q);
                c = namen->kolom(naam);
            }
            if (c >= 0)
                volgende = c + 1;
            kolommen_.push_back(c);
        });
        if (namen)
            afwezig_ = namen->afwezig();
        if constexpr (requires { leeg.rowid; }) {
            for (int k = 0; k < n && rowid_ < 0; ++k)
                if (q.columnNamed(k, QLatin1StringView("rowid")))
                    rowid_ = k;
        }
    }

    // The current row of the selection.
    R rij() const
    {
        R r;
        std::size_t i = 0;
        R::velden(r, [&](const char*, auto& veld) {
            if (const int c = kolommen_[i++]; c >= 0)
                zetVeld(q_, c, veld);
        });
        if constexpr (requires { r.rowid; })
            if (rowid_ >= 0)
                r.rowid = q_.integer(rowid_);
        if constexpr (requires { r.afwezig; })
            r.afwezig = afwezig_;
        return r;
    }
    const QStringList& afwezig() const { return afwezig_; }

private:
    const db::Query& q_;
    std::vector<int> kolommen_; // per field of R, in the order of its list
    QStringList afwezig_;
    int rowid_ = -1;
};

// The first row of the selection, or nothing.
template <class R>
std::optional<R> EersteRij(db::Query& q)
{
    if (!q.next())
        return std::nullopt;
    return RijLezer<R>(q).rij();
}

// Every row of the selection, in its order; `tik` (may be empty) runs after every 1024 rows,
// so that a long list can let the window paint (common::Voortgangspomp).
template <class R>
std::vector<R> AlleRijen(db::Query& q, const std::function<void()>& tik = {})
{
    std::vector<R> uit;
    const RijLezer<R> lezer(q);
    while (q.next()) {
        uit.push_back(lezer.rij());
        if (tik && uit.size() % 1024 == 0)
            tik();
    }
    return uit;
}

// One selection of rows R run again and again with new parameters, for a run of many
// look-ups (a statement's matching makes some 10^5): the statement is prepared at the first and
// bound anew at each, its columns found once. Each look-up reads its rows and resets the
// statement, so that none holds a read of the file between two of them.
template <class R>
class Herhaalselectie {
public:
    Herhaalselectie(db::Database& d, QString sql) : d_(d), sql_(std::move(sql)) {}
    Herhaalselectie(const Herhaalselectie&) = delete;
    Herhaalselectie& operator=(const Herhaalselectie&) = delete;

    // The first row the parameters select, or nothing.
    std::optional<R> eerste(std::initializer_list<db::Value> params)
    {
        db::Query& q = start(params);
        std::optional<R> r;
        if (q.next())
            r = lezer_->rij();
        q.sluit();
        return r;
    }
    // Every row they select, in place of what `uit` held.
    void alle(std::initializer_list<db::Value> params, std::vector<R>& uit)
    {
        db::Query& q = start(params);
        uit.clear();
        while (q.next())
            uit.push_back(lezer_->rij());
        q.sluit();
    }

private:
    db::Query& start(std::initializer_list<db::Value> params)
    {
        if (!q_) {
            q_.emplace(d_.query(sql_));
            lezer_.emplace(*q_);
        }
        q_->opnieuw(params);
        return *q_;
    }
    db::Database& d_;
    QString sql_;
    std::optional<db::Query> q_;
    std::optional<RijLezer<R>> lezer_; // reads *q_, which never moves once made
};

// The names of R's fields, quoted and joined by ", ": the column list of a writer of whole
// rows.
template <class R>
QString VeldenLijst()
{
    QStringList namen;
    R leeg;
    R::velden(leeg, [&](const char* naam, auto&) { namen << u'"' + QLatin1String(naam) + u'"'; });
    return namen.join(QStringLiteral(", "));
}

// The statement that finds the rows of `tabel` of which one of the account columns
// `rekeningkolommen` holds a form of that IBAN (the forms of RekeningZoekvormen), with its
// values in order: it selects `kolommen` and then the rowid, in the order of the first of
// `kolommen` and the rowid, each row once. Each account column is sought in a part of its own
// through the index on that column, named (INDEXED BY) where the file has it: as one OR of the
// columns, the statistics of a book where most rows have no giro number made SQLite read the
// whole table in the order asked instead. A text that is no IBAN finds nothing. The rows it
// finds are confirmed with RekeningenGelijk.
struct RekeningZoekopdracht {
    QString sql;
    std::vector<db::Value> waarden;
};
RekeningZoekopdracht RekeningZoekopdrachtVan(db::Database& d, const QString& tabel, const QString& kolommen,
                                             std::initializer_list<const char*> rekeningkolommen, const QString& iban);

} // namespace tv::tabellen
