// Workbooks made in a test, as templates for the workbook filler: built with libxlsxwriter
// (sheets, formats, formulas, protection), then, where a test needs what that library never
// writes (a calculation chain, rows without numbers, another prefix, a broken part), changed
// part by part in the package.
#pragma once

#include "support/RuwArchief.h"

#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <gtest/gtest.h>
#include <xlsxwriter.h>

#include <vector>
#include <zip.h>

namespace tv::test {

class XlsxBouwer {
public:
    // `bladen` sheets, named by `namen` where given and "Blad<n>" otherwise.
    XlsxBouwer(const QString& pad, int bladen, const QStringList& namen = {}) : pad_(QFile::encodeName(pad))
    {
        wb_ = workbook_new(pad_.constData());
        for (int i = 1; i <= bladen; ++i) {
            const QByteArray n = (i <= namen.size() ? namen[i - 1] : QStringLiteral("Blad%1").arg(i)).toUtf8();
            bladen_.push_back(workbook_add_worksheet(wb_, n.constData()));
        }
    }
    ~XlsxBouwer()
    {
        if (wb_)
            sluit();
    }
    XlsxBouwer(const XlsxBouwer&) = delete;
    XlsxBouwer& operator=(const XlsxBouwer&) = delete;

    lxw_workbook* werkmap() { return wb_; }
    lxw_worksheet* blad(int positie) { return bladen_.at(std::size_t(positie - 1)); }

    // Formats: an amount "#,##0", a text "@", the general one; locked unless `open`.
    lxw_format* bedrag(bool open = false) { return formaat("#,##0", open); }
    lxw_format* tekstformaat(bool open = false) { return formaat("@", open); }
    lxw_format* open() { return formaat(nullptr, true); }

    void getal(int positie, const char* cel, double v, lxw_format* f = nullptr)
    {
        lxw_row_t r;
        lxw_col_t k;
        plek(cel, r, k);
        worksheet_write_number(blad(positie), r, k, v, f);
    }
    void tekst(int positie, const char* cel, const QString& t, lxw_format* f = nullptr)
    {
        lxw_row_t r;
        lxw_col_t k;
        plek(cel, r, k);
        worksheet_write_string(blad(positie), r, k, t.toUtf8().constData(), f);
    }
    void formule(int positie, const char* cel, const char* formule, lxw_format* f = nullptr)
    {
        lxw_row_t r;
        lxw_col_t k;
        plek(cel, r, k);
        worksheet_write_formula(blad(positie), r, k, formule, f);
    }
    // An array formula over the range ("B20:C21").
    void matrix(int positie, const char* van, const char* tot, const char* formule)
    {
        lxw_row_t r1, r2;
        lxw_col_t k1, k2;
        plek(van, r1, k1);
        plek(tot, r2, k2);
        worksheet_write_array_formula(blad(positie), r1, k1, r2, k2, formule, nullptr);
    }
    void leeg(int positie, const char* cel, lxw_format* f)
    {
        lxw_row_t r;
        lxw_col_t k;
        plek(cel, r, k);
        worksheet_write_blank(blad(positie), r, k, f);
    }
    void beveilig(int positie) { worksheet_protect(blad(positie), nullptr, nullptr); }
    // A chart sheet added after the worksheets.
    void grafiekblad(const char* naam)
    {
        lxw_chartsheet* cs = workbook_add_chartsheet(wb_, naam);
        lxw_chart* g = workbook_add_chart(wb_, LXW_CHART_COLUMN);
        chart_add_series(g, nullptr, "=Blad1!$A$1:$A$3");
        chartsheet_set_chart(cs, g);
    }

    void sluit()
    {
        const lxw_error e = workbook_close(wb_);
        wb_ = nullptr;
        ASSERT_EQ(e, LXW_NO_ERROR) << lxw_strerror(e);
    }

private:
    lxw_format* formaat(const char* getal, bool open)
    {
        lxw_format* f = workbook_add_format(wb_);
        if (getal)
            format_set_num_format(f, getal);
        if (open)
            format_set_unlocked(f);
        return f;
    }
    static void plek(const char* cel, lxw_row_t& r, lxw_col_t& k)
    {
        r = lxw_name_to_row(cel);
        k = lxw_name_to_col(cel);
    }

    QByteArray pad_;
    lxw_workbook* wb_ = nullptr;
    std::vector<lxw_worksheet*> bladen_;
};

// Every entry of a package, in its order.
inline std::vector<RawEntry> leesDelen(const QString& pad)
{
    std::vector<RawEntry> d;
    int code = 0;
    zip_t* za = zip_open(QFile::encodeName(pad).constData(), ZIP_RDONLY, &code);
    EXPECT_NE(za, nullptr) << pad.toStdString();
    if (!za)
        return d;
    for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i) {
        RawEntry e;
        e.naam = zip_get_name(za, zip_uint64_t(i), ZIP_FL_ENC_RAW);
        zip_file_t* f = zip_fopen_index(za, zip_uint64_t(i), 0);
        char buf[65536];
        zip_int64_t n;
        while (f && (n = zip_fread(f, buf, sizeof buf)) > 0)
            e.inhoud.append(buf, qsizetype(n));
        if (f)
            zip_fclose(f);
        d.push_back(e);
    }
    zip_discard(za);
    return d;
}

inline RawEntry* vindDeel(std::vector<RawEntry>& delen, const char* naam)
{
    for (RawEntry& e : delen)
        if (e.naam == naam)
            return &e;
    return nullptr;
}

// The package again, with `delen` as its entries.
inline void schrijfDelen(const QString& pad, const std::vector<RawEntry>& delen)
{
    QFile::remove(pad);
    bouwArchief(pad, delen);
}

// The part's text replaced (or added when the package lacks it).
inline void vervangDeel(const QString& pad, const char* naam, const QByteArray& inhoud)
{
    std::vector<RawEntry> d = leesDelen(pad);
    if (RawEntry* e = vindDeel(d, naam))
        e->inhoud = inhoud;
    else
        d.push_back({naam, inhoud});
    schrijfDelen(pad, d);
}

// A calculation chain as the spreadsheet program keeps one, with its relationship and content
// type.
inline void voegRekenketenToe(const QString& pad)
{
    std::vector<RawEntry> d = leesDelen(pad);
    RawEntry* rels = vindDeel(d, "xl/_rels/workbook.xml.rels");
    RawEntry* types = vindDeel(d, "[Content_Types].xml");
    ASSERT_TRUE(rels && types);
    rels->inhoud.replace("</Relationships>",
                         "<Relationship Id=\"rIdKeten\" "
                         "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/calcChain\" "
                         "Target=\"calcChain.xml\"/></Relationships>");
    types->inhoud.replace("</Types>", "<Override PartName=\"/xl/calcChain.xml\" "
                                      "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml."
                                      "calcChain+xml\"/></Types>");
    d.push_back({"xl/calcChain.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                                     "<calcChain xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                                     "<c r=\"D12\" i=\"17\"/></calcChain>"});
    schrijfDelen(pad, d);
}

} // namespace tv::test
