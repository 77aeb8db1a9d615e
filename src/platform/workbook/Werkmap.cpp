/*
 * Writes a Blad to an .xlsx file through libxlsxwriter. The sheet name is first made acceptable,
 * then the rows go in cell by cell while the longest text of each column is kept for its width,
 * and closing the workbook writes the file.
 */
#include "platform/workbook/Werkmap.h"

#include <QtCore/QFile>
#include <algorithm>
#include <xlsxwriter.h>

namespace tv::workbook {

namespace {

// A sheet name holds at most 31 characters and none of those listed here: Jan/Feb becomes Jan_Feb.
QString Bladnaam(const QString& naam)
{
    QString n = naam.left(31);
    for (QChar& c : n)
        if (QStringLiteral("[]:*?/\\").contains(c))
            c = u'_';
    return n.isEmpty() ? QStringLiteral("Blad1") : n;
}

} // namespace

bool SchrijfWerkmap(const QString& pad, const Blad& blad, QString* fout)
{
    // Returns false so that a failing branch can return it directly, after removing what stands at
    // `pad`.
    const auto mislukt = [&](const QString& waarom) {
        if (fout)
            *fout = waarom;
        QFile::remove(pad);
        return false;
    };
    const QByteArray bestand = QFile::encodeName(pad);
    lxw_workbook* wb = workbook_new(bestand.constData());
    if (!wb)
        return mislukt(QStringLiteral("Het bestand %1 kan niet worden aangemaakt.").arg(pad));
    const QByteArray naam = Bladnaam(blad.naam).toUtf8();
    lxw_worksheet* ws = workbook_add_worksheet(wb, naam.constData());
    lxw_format* kop = workbook_add_format(wb);
    format_set_bold(kop);
    format_set_bottom(kop, LXW_BORDER_THIN);
    lxw_format* cel = workbook_add_format(wb);
    format_set_bottom(cel, LXW_BORDER_HAIR);
    int kolommen = blad.kolommen;
    for (const QStringList& r : blad.rijen)
        kolommen = std::max(kolommen, int(r.size()));
    std::vector<int> breedte(std::size_t(kolommen), 0);
    bool goed = ws != nullptr;
    for (std::size_t r = 0; goed && r < blad.rijen.size(); ++r) {
        for (int c = 0; c < kolommen; ++c) {
            // A short row is filled up with empty texts, so its formatting runs over the full
            // width.
            const QString t = c < blad.rijen[r].size() ? blad.rijen[r][c] : QString();
            breedte[std::size_t(c)] = std::max(breedte[std::size_t(c)], int(t.size()));
            const QByteArray utf8 = t.toUtf8();
            goed = worksheet_write_string(ws, lxw_row_t(r), lxw_col_t(c), utf8.constData(), r == 0 ? kop : cel)
                   == LXW_NO_ERROR;
            if (!goed)
                break;
        }
    }
    // Ten characters give a width of 12; the cap of 100 is reached at 90 characters.
    for (int c = 0; goed && c < kolommen; ++c)
        worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), std::min(100.0, breedte[std::size_t(c)] * 1.1 + 1), nullptr);
    // Closing also frees the workbook, so it happens after a failed fill too; ws and the formats
    // are gone from here on.
    const lxw_error klaar = workbook_close(wb);
    if (!goed)
        return mislukt(QStringLiteral("Het werkblad kan niet worden gevuld."));
    if (klaar != LXW_NO_ERROR)
        return mislukt(QString::fromUtf8(lxw_strerror(klaar)));
    return true;
}

} // namespace tv::workbook
