/*
 * Parses wildcard patterns, matches text against them, and offers that match and a case fold to
 * SQL. A pattern first becomes a list of elements whose letters are already folded, so the
 * matcher, walking value and list together, folds only the value's characters. The SQL callbacks
 * pass Null through, convert SQLite's UTF-8 arguments and hand back the result. The condition
 * builders run nothing themselves: they return SQL text that calls vouw.
 */
#include "platform/db/JetLike.h"

#include "platform/db/Database.h"

#include <sqlite3.h>
#include <string>
#include <vector>

namespace tv::db {

namespace {

// One element of a pattern.
struct Teken {
    enum class Soort { Letter, Een, Cijfer, Reeks, Ster } soort = Soort::Letter;
    QChar letter;                            // Letter: the folded character
    std::vector<std::pair<QChar, QChar>> bereik; // Reeks: folded ranges (one character as a..a)
    bool niet = false;                       // Reeks: "[!...]"
};

QChar vouw(QChar c) { return c.toCaseFolded(); }

std::vector<Teken> Ontleed(const QString& p)
{
    std::vector<Teken> uit;
    for (qsizetype i = 0; i < p.size(); ++i) {
        const QChar c = p[i];
        Teken t;
        if (c == u'*') {
            if (!uit.empty() && uit.back().soort == Teken::Soort::Ster)
                continue; // "**" is "*"
            t.soort = Teken::Soort::Ster;
        } else if (c == u'?') {
            t.soort = Teken::Soort::Een;
        } else if (c == u'#') {
            t.soort = Teken::Soort::Cijfer;
        } else if (c == u'[') {
            // The first "]" closes the set, so "]" cannot be a member of one. "[]" gives a set
            // without ranges, which matches no character, and "[!]" one that matches any single
            // character.
            const qsizetype sluit = p.indexOf(u']', i + 1);
            if (sluit < 0) { // an open bracket without its end is itself
                t.letter = vouw(c);
            } else {
                t.soort = Teken::Soort::Reeks;
                qsizetype j = i + 1;
                if (j < sluit && p[j] == u'!') {
                    t.niet = true;
                    ++j;
                }
                while (j < sluit) {
                    // A "-" makes a range only with a character on both sides inside the brackets:
                    // "[!a-cx]" gives a..c and x..x with niet set, while "[a-]" gives the two
                    // plain characters "a" and "-".
                    if (j + 2 < sluit && p[j + 1] == u'-') {
                        t.bereik.push_back({vouw(p[j]), vouw(p[j + 2])});
                        j += 3;
                    } else {
                        t.bereik.push_back({vouw(p[j]), vouw(p[j])});
                        ++j;
                    }
                }
                // The loop's own ++i then steps past the "]".
                i = sluit;
            }
        } else {
            t.letter = vouw(c);
        }
        uit.push_back(std::move(t));
    }
    return uit;
}

bool Past(const Teken& t, QChar c)
{
    switch (t.soort) {
    case Teken::Soort::Letter: return vouw(c) == t.letter;
    case Teken::Soort::Een: return true;
    case Teken::Soort::Cijfer: return c >= u'0' && c <= u'9';
    case Teken::Soort::Reeks: {
        const QChar f = vouw(c);
        bool in = false;
        for (const auto& [van, tot] : t.bereik)
            in = in || (f >= van && f <= tot);
        return in != t.niet;
    }
    // JetLike handles a star before it calls this, as a star stands for a run and not for one
    // character.
    case Teken::Soort::Ster: return false;
    }
    return false;
}

} // namespace

bool JetLike(const QString& waarde, const QString& patroon)
{
    const std::vector<Teken> p = Ontleed(patroon);
    const qsizetype n = waarde.size();
    const std::size_t m = p.size();
    qsizetype w = 0;
    std::size_t k = 0;
    // The last star seen and the value position it was tried against: on a mismatch the star
    // takes one character more and the rest is tried again from there.
    std::size_t ster = m;
    qsizetype sterW = 0;
    while (w < n) {
        if (k < m && p[k].soort == Teken::Soort::Ster) {
            ster = k++;
            sterW = w;
        } else if (k < m && Past(p[k], waarde[w])) {
            ++k;
            ++w;
        } else if (ster < m) {
            // Going back to the last star is enough, since whatever an earlier star could take
            // more, this one can take too. With "*ab" on "aab", "b" fails at position 1; the star
            // then takes the first "a" and "ab" matches from position 1.
            k = ster + 1;
            w = ++sterW;
        } else {
            return false;
        }
    }
    // The value is used up; a star left over matches the empty run, so "a*" accepts "a".
    while (k < m && p[k].soort == Teken::Soort::Ster)
        ++k;
    return k == m;
}

namespace {

void JetLikeSql(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto tekst = [](sqlite3_value* v) {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
    };
    sqlite3_result_int(ctx, JetLike(tekst(argv[0]), tekst(argv[1])) ? 1 : 0);
}

void VouwSql(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto* tekst = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const int n = sqlite3_value_bytes(argv[0]);
    bool ascii = true;
    for (int i = 0; i < n && ascii; ++i)
        ascii = static_cast<unsigned char>(tekst[i]) < 0x80;
    // Folding ASCII keeps the byte count, so n still holds for the result.
    if (ascii) {
        // the common case without a conversion: A to Z folded to a to z
        std::string uit(tekst, std::size_t(n));
        for (char& c : uit)
            if (c >= 'A' && c <= 'Z')
                c = char(c - 'A' + 'a');
        // SQLITE_TRANSIENT makes SQLite copy the text, which is needed because uit is gone on
        // return.
        sqlite3_result_text(ctx, uit.data(), n, SQLITE_TRANSIENT);
        return;
    }
    const QByteArray uit = QString::fromUtf8(tekst, n).toCaseFolded().toUtf8();
    sqlite3_result_text(ctx, uit.constData(), int(uit.size()), SQLITE_TRANSIENT);
}

} // namespace

void RegistreerVouw(Database& db)
{
    if (sqlite3_create_function(db.handle(), "vouw", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, VouwSql, nullptr,
                                nullptr)
        != SQLITE_OK)
        db.fail(QStringLiteral("vouw"));
}

QString BegintMetSql(const QString& kolom)
{
    // The length is taken of the folded text, since folding can change it. "De" on "Den Haag"
    // compares the first 2 characters, "de", with "de"; an empty text accepts every column value
    // that is not Null.
    return QStringLiteral("substr(vouw(%1), 1, length(vouw(?))) = vouw(?)").arg(kolom);
}

// The blank put before the text ties the match to a word's start: "vr" finds "De Vries" at
// position 3, but not "Vries" alone, whose first word has no blank before it.
QString WoordBegintMetSql(const QString& kolom) { return QStringLiteral("instr(vouw(%1), ' ' || vouw(?)) > 0").arg(kolom); }

void RegistreerJetLike(Database& db)
{
    if (sqlite3_create_function(db.handle(), "jetlike", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, JetLikeSql,
                                nullptr, nullptr)
        != SQLITE_OK)
        db.fail(QStringLiteral("jetlike"));
}

} // namespace tv::db
