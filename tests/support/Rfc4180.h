// A reader of delimited text as RFC 4180 defines it (fields in double quotes may hold the
// separator, line ends and doubled quotes), for tests that read an exported file back the
// way a spreadsheet would.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <vector>

namespace tv::test {

// The records of the text; lines end in CR LF (or LF). A separator right before the line end
// gives one more, empty, field, as a spreadsheet reads it.
inline std::vector<QStringList> LeesRfc4180(const QString& tekst, QChar scheiding = u';')
{
    std::vector<QStringList> uit;
    QStringList regel;
    QString veld;
    bool binnen = false, gehad = false;
    auto veldKlaar = [&] {
        regel << veld;
        veld.clear();
        gehad = false;
    };
    for (qsizetype i = 0; i < tekst.size(); ++i) {
        const QChar c = tekst[i];
        if (binnen) {
            if (c == u'"') {
                if (i + 1 < tekst.size() && tekst[i + 1] == u'"') {
                    veld += u'"';
                    ++i;
                } else {
                    binnen = false;
                }
            } else {
                veld += c;
            }
        } else if (c == u'"') {
            binnen = true;
            gehad = true;
        } else if (c == scheiding) {
            veldKlaar();
            gehad = true;
        } else if (c == u'\r' && i + 1 < tekst.size() && tekst[i + 1] == u'\n') {
            continue;
        } else if (c == u'\n') {
            veldKlaar();
            uit.push_back(regel);
            regel.clear();
        } else {
            veld += c;
            gehad = true;
        }
    }
    if (gehad || !veld.isEmpty() || !regel.isEmpty()) {
        veldKlaar();
        uit.push_back(regel);
    }
    return uit;
}

} // namespace tv::test
