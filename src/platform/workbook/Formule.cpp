/*
 * Computes a cell formula while reading it, by recursive descent, without building a tree.
 * BerekenFormule starts a Parser over the text; sums call products, products call signed elements,
 * and an element is a number, a bracketed sum, a SUM or a reference whose content comes from the
 * caller's Formulebron. Whatever cannot be computed throws Onberekenbaar from wherever it is
 * found, and BerekenFormule turns that into nothing. LeesCelnaam, which the parser uses for its
 * references, can also be called on its own.
 */
#include "platform/workbook/Formule.h"

#include <cmath>
#include <set>

namespace tv::workbook {

namespace {

// The size of a worksheet: 1048576 rows and 16384 columns, the last of them XFD (24 * 676 + 6 * 26
// + 4).
constexpr int MaxRij = 1048576;
constexpr int MaxKolom = 16384;

// Thrown inside the parser for a formula it does not compute.
struct Onberekenbaar {};

// One position, i_, moves through t_, and a method leaves it behind what it has read. Text and
// source are held by view and by reference, so both must outlive the parser.
class Parser {
public:
    Parser(QStringView t, const Formulebron& bron) : t_(t), bron_(bron) {}

    // The text must be used up. In LOG10(5) the word LOG10 by itself reads as a cell, and the rest
    // "(5)" is what makes the formula uncomputable instead of giving that cell's value.
    double formule()
    {
        spaties();
        if (i_ < t_.size() && t_[i_] == u'=')
            ++i_;
        const double v = som();
        spaties();
        if (i_ != t_.size())
            throw Onberekenbaar{};
        return v;
    }

private:
    struct Verwijzing {
        std::optional<QString> blad;
        int r1 = 0, k1 = 0, r2 = 0, k2 = 0;
        bool bereik = false;
    };

    void spaties()
    {
        while (i_ < t_.size() && t_[i_] == u' ')
            ++i_;
    }
    // Skips spaces even when another character follows them; apart from that a failed call
    // consumes nothing.
    bool is(QChar c)
    {
        spaties();
        if (i_ < t_.size() && t_[i_] == c) {
            ++i_;
            return true;
        }
        return false;
    }
    // An overflow to infinity is no value a cell can hold, so sums, products and quotients are
    // checked as they arise.
    static double eindig(double v)
    {
        if (!std::isfinite(v))
            throw Onberekenbaar{};
        return v;
    }

    // Works from left to right, so 10-4-3 is (10-4)-3 = 3. The operands are whole products, which
    // gives * and / their precedence.
    double som()
    {
        double v = product();
        for (;;) {
            if (is(u'+'))
                v = eindig(v + product());
            else if (is(u'-'))
                v = eindig(v - product());
            else
                return v;
        }
    }
    double product()
    {
        double v = teken();
        for (;;) {
            if (is(u'*')) {
                v = eindig(v * teken());
            } else if (is(u'/')) {
                const double n = teken();
                // Dividing by zero gives an error in a cell, not a number, so the formula stays
                // without a value.
                if (n == 0)
                    throw Onberekenbaar{};
                v = eindig(v / n);
            } else {
                return v;
            }
        }
    }
    // A sign binds tighter than * and /, and signs may be repeated: 2*-3 gives -6 and --2 gives 2.
    double teken()
    {
        if (is(u'-'))
            return -teken();
        if (is(u'+'))
            return teken();
        return element();
    }

    double element()
    {
        spaties();
        if (i_ >= t_.size())
            throw Onberekenbaar{};
        if (is(u'(')) {
            const double v = som();
            if (!is(u')'))
                throw Onberekenbaar{};
            return v;
        }
        const QChar c = t_[i_];
        if (c.isDigit() || c == u'.')
            return getal();
        if (c == u'\'' || c.isLetter() || c == u'$' || c == u'_') {
            // SUM is recognised only together with its bracket. Otherwise the position goes back,
            // as the word may be a cell or the start of a sheet name.
            const qsizetype begin = i_;
            const QString w = woord();
            if (w.compare(QLatin1String("SUM"), Qt::CaseInsensitive) == 0 && is(u'('))
                return SUM();
            i_ = begin;
            const Verwijzing v = verwijzing();
            // A range has no single value outside SUM.
            if (v.bereik)
                throw Onberekenbaar{};
            return waarde(v);
        }
        throw Onberekenbaar{};
    }

    double getal()
    {
        const qsizetype begin = i_;
        while (i_ < t_.size() && (t_[i_].isDigit() || t_[i_] == u'.'))
            ++i_;
        if (i_ < t_.size() && (t_[i_] == u'E' || t_[i_] == u'e')) {
            ++i_;
            if (i_ < t_.size() && (t_[i_] == u'+' || t_[i_] == u'-'))
                ++i_;
            while (i_ < t_.size() && t_[i_].isDigit())
                ++i_;
        }
        bool ok = false;
        const double v = t_.mid(begin, i_ - begin).toDouble(&ok);
        if (!ok)
            throw Onberekenbaar{};
        return v;
    }

    // A run of the characters of a name or a cell.
    QString woord()
    {
        const qsizetype begin = i_;
        while (i_ < t_.size() && (t_[i_].isLetterOrNumber() || t_[i_] == u'_' || t_[i_] == u'.' || t_[i_] == u'$'))
            ++i_;
        return t_.mid(begin, i_ - begin).toString();
    }

    void cel(int& rij, int& kolom)
    {
        spaties();
        if (!LeesCelnaam(woord(), rij, kolom))
            throw Onberekenbaar{};
    }

    Verwijzing verwijzing()
    {
        Verwijzing v;
        spaties();
        // A quoted sheet name runs to a single apostrophe; a doubled one stands for one in the
        // name, so 'Jan''s'!A1 names the sheet Jan's.
        if (i_ < t_.size() && t_[i_] == u'\'') {
            ++i_;
            QString naam;
            for (;;) {
                if (i_ >= t_.size())
                    throw Onberekenbaar{};
                if (t_[i_] == u'\'') {
                    if (i_ + 1 < t_.size() && t_[i_ + 1] == u'\'') {
                        naam += u'\'';
                        i_ += 2;
                        continue;
                    }
                    ++i_;
                    break;
                }
                naam += t_[i_++];
            }
            if (i_ >= t_.size() || t_[i_] != u'!')
                throw Onberekenbaar{};
            ++i_;
            v.blad = naam;
        } else {
            const qsizetype begin = i_;
            const QString w = woord();
            if (i_ < t_.size() && t_[i_] == u'!') {
                if (w.isEmpty() || w.contains(u'$'))
                    throw Onberekenbaar{};
                ++i_;
                v.blad = w;
            } else {
                // No "!" follows, so the word belongs to the cell itself and cel reads it again.
                i_ = begin;
            }
        }
        cel(v.r1, v.k1);
        v.r2 = v.r1;
        v.k2 = v.k1;
        if (i_ < t_.size() && t_[i_] == u':') {
            ++i_;
            cel(v.r2, v.k2);
            // The corners may come in either order: B5:A1 becomes rows 1 to 5 and columns 1 to 2.
            if (v.r1 > v.r2)
                std::swap(v.r1, v.r2);
            if (v.k1 > v.k2)
                std::swap(v.k1, v.k2);
            v.bereik = true;
        }
        return v;
    }

    Formulecel inhoud(const Verwijzing& v)
    {
        const std::optional<Formulecel> c = bron_.cel(v.blad ? &*v.blad : nullptr, v.r1, v.k1);
        if (!c)
            throw Onberekenbaar{};
        return *c;
    }

    // In a calculation an empty cell counts as 0 and a text stops the calculation, unlike in SUM,
    // which passes over a text.
    double waarde(const Verwijzing& v)
    {
        const Formulecel c = inhoud(v);
        switch (c.soort) {
        case Formulecel::Soort::Leeg: return 0;
        case Formulecel::Soort::Getal: return c.getal;
        default: throw Onberekenbaar{};
        }
    }

    // SUM: numbers of references and ranges counted, their texts and empty cells not; an
    // argument that is a calculation counts with its value.
    double SUM()
    {
        double totaal = 0;
        if (is(u')'))
            return 0;
        for (;;) {
            spaties();
            const qsizetype begin = i_;
            bool verwijzingGelezen = false;
            if (i_ < t_.size() && (t_[i_] == u'\'' || t_[i_].isLetter() || t_[i_] == u'$')) {
                try {
                    const Verwijzing v = verwijzing();
                    spaties();
                    // A reference is an argument of its own just when a comma or a bracket
                    // follows. In SUM(A1*2) the "*" shows that it is part of a calculation, so som
                    // reads the argument again from its beginning.
                    if (i_ < t_.size() && (t_[i_] == u',' || t_[i_] == u')')) {
                        verwijzingGelezen = true;
                        if (v.bereik) {
                            const auto cellen = bron_.bereik(v.blad ? &*v.blad : nullptr, v.r1, v.k1, v.r2, v.k2);
                            if (!cellen)
                                throw Onberekenbaar{};
                            for (const Formulecel& c : *cellen) {
                                if (c.soort == Formulecel::Soort::Anders)
                                    throw Onberekenbaar{};
                                if (c.soort == Formulecel::Soort::Getal)
                                    totaal = eindig(totaal + c.getal);
                            }
                        } else {
                            const Formulecel c = inhoud(v);
                            if (c.soort == Formulecel::Soort::Anders)
                                throw Onberekenbaar{};
                            if (c.soort == Formulecel::Soort::Getal)
                                totaal = eindig(totaal + c.getal);
                        }
                    }
                } catch (const Onberekenbaar&) {
                    // A failure before the reference was accepted means that the argument has
                    // another form, such as a nested SUM. One after it, such as an error among the
                    // cells, makes the whole SUM uncomputable.
                    if (verwijzingGelezen)
                        throw;
                }
            }
            if (!verwijzingGelezen) {
                i_ = begin;
                totaal = eindig(totaal + som());
            }
            if (is(u')'))
                return totaal;
            if (!is(u','))
                throw Onberekenbaar{};
        }
    }

    QStringView t_;
    const Formulebron& bron_;
    qsizetype i_ = 0;
};

} // namespace

// Letters count in base 26 with A as 1, so AB is 1 * 26 + 2 = 28. Both results may have been
// changed when it returns false.
bool LeesCelnaam(QStringView t, int& rij, int& kolom)
{
    qsizetype i = 0;
    if (i < t.size() && t[i] == u'$')
        ++i;
    kolom = 0;
    const qsizetype beginLetters = i;
    while (i < t.size() && ((t[i] >= u'A' && t[i] <= u'Z') || (t[i] >= u'a' && t[i] <= u'z'))) {
        kolom = kolom * 26 + (t[i].toUpper().unicode() - u'A' + 1);
        // Checked at each letter, so a long word cannot overflow the int.
        if (kolom > MaxKolom)
            return false;
        ++i;
    }
    if (i == beginLetters)
        return false;
    if (i < t.size() && t[i] == u'$')
        ++i;
    bool ok = false;
    rij = t.mid(i).toInt(&ok);
    // toInt would accept a sign, so the row must begin with a digit: A+5 is no cell.
    return ok && i < t.size() && t[i].isDigit() && rij >= 1 && rij <= MaxRij;
}

std::optional<double> BerekenFormule(QStringView formule, const Formulebron& bron)
{
    try {
        Parser p(formule, bron);
        return p.formule();
    } catch (const Onberekenbaar&) {
        return std::nullopt;
    }
}

QString Formulewaardetekst(double waarde)
{
    // Also catches minus zero, which would otherwise be written as -0.
    if (waarde == 0)
        return QStringLiteral("0");
    // Fifteen digits drop the binary remainder: 0.1 + 0.2 is stored as 0.3.
    return QString::number(waarde, 'g', 15);
}

} // namespace tv::workbook
