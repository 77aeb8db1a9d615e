// The order of SQLite's NOCASE collation, which every text column of the schema uses: texts
// compared code unit by code unit with the letters A to Z folded to a to z (other letters
// keep their case); for every text outside the UTF-16 surrogates, which account numbers and
// codes never use, that is the byte order SQLite compares in. A walk that merges the ordered results of several statements compares
// their keys with this, so that it agrees with the order SQLite delivered them in.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringView>

namespace tv::db {

// Below 0, 0 or above 0 as `a` sorts before, with or after `b`.
inline int compareNocase(QStringView a, QStringView b)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        char16_t x = a[i].unicode(), y = b[i].unicode();
        if (x >= u'A' && x <= u'Z')
            x = char16_t(x + (u'a' - u'A'));
        if (y >= u'A' && y <= u'Z')
            y = char16_t(y + (u'a' - u'A'));
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// The text with the letters A to Z folded to a to z: two texts have one key exactly when
// NOCASE finds them equal, so a hash of such keys finds what a seek on the column finds.
inline QString nocaseSleutel(QStringView t)
{
    QString uit = t.toString();
    for (QChar& c : uit)
        if (c.unicode() >= u'A' && c.unicode() <= u'Z')
            c = QChar(char16_t(c.unicode() + (u'a' - u'A')));
    return uit;
}

} // namespace tv::db
