/*
 * Measures a window as it stands on the screen and returns each fault as a line of text. The
 * checker walks the widget tree, comparing each control with its parent, its siblings and the room
 * the style leaves for its text, then looks at the access keys, the menus and what happens when
 * hidden controls appear. Qt's own dialogs are checked for their size only. The walks skip
 * controls that are not visible, so the window has to be shown and laid out first. The free
 * functions below supply the names used in the reports and gather the texts a window shows.
 */
#include "support/Vensterkeuring.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>
#include <QtGui/QAction>
#include <QtGui/QTextDocumentFragment>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QAbstractSpinBox>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOption>
#include <QtWidgets/QStyleOptionViewItem>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeView>

namespace tv::test {

namespace {

// A list's cells are checked on its first rows only; the fixture's lists are short.
constexpr int GekeurdeRijen = 60;

QString zonderSneltoets(QString t)
{
    // "&&" is a shown "&"; a single "&" marks the access key and takes no room.
    t.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    // The doubled ones were set aside first, so this removes access-key marks only: "A && &B" ends
    // as "A & B".
    t.remove(u'&');
    t.replace(u'\x01', u'&');
    return t;
}

// Whether the layout or one of the layouts inside it places the widget.
bool inIndeling(const QLayout* l, const QWidget* w)
{
    // An item that holds a widget or a spacer has no layout, so the recursion passes null here and
    // ends.
    if (!l)
        return false;
    for (int i = 0; i < l->count(); ++i) {
        QLayoutItem* item = l->itemAt(i);
        if (item->widget() == w || inIndeling(item->layout(), w))
            return true;
    }
    return false;
}

// The access key a text marks ("Af&drukken": D); none for a text without one ("&&" is a
// shown "&").
QChar sneltoets(const QString& t)
{
    // Stops one short of the end, because a "&" in last place has no letter after it to mark.
    for (qsizetype i = 0; i + 1 < t.size(); ++i)
        if (t[i] == u'&') {
            if (t[i + 1] != u'&')
                return t[i + 1].toUpper();
            // Steps over both characters of the pair, or its second "&" would be read as a mark:
            // in "A&&B&c" the key is C, not B.
            ++i;
        }
    return {};
}

// The width a text needs when it breaks only at its own line ends; 0 for an empty text.
int breedsteRegel(const QFontMetrics& fm, const QString& t)
{
    int b = 0;
    for (const QString& r : t.split(u'\n'))
        b = std::max(b, fm.horizontalAdvance(r));
    return b;
}

// Keeps a report on one line and short: 40 characters stay whole, 41 become the first 39 and an
// ellipsis.
QString kort(const QString& t)
{
    QString k = t;
    k.replace(u'\n', u' ');
    return k.size() > 40 ? k.left(39) + QStringLiteral("…") : k;
}

// One check of one window. The private methods add their findings to `fouten_` in the order they
// run, and run() returns the list; the window stays the caller's.
class Keuring {
public:
    explicit Keuring(QWidget* venster) : venster_(venster) {}

    QStringList run()
    {
        // With the frame, since the title bar and borders take room on the display too.
        const QSize maat = venster_->frameGeometry().size();
        if (maat.width() > KleinsteScherm.width() || maat.height() > KleinsteScherm.height())
            fout(venster_, QStringLiteral("window is %1x%2, larger than the %3x%4 display")
                               .arg(maat.width()).arg(maat.height())
                               .arg(KleinsteScherm.width()).arg(KleinsteScherm.height()));
        if (!IsQtDialoog(venster_)) {
            titel();
            kinderen(venster_);
            toetsen();
            if (auto* hoofd = qobject_cast<QMainWindow*>(venster_); hoofd && hoofd->menuWidget())
                menus(hoofd);
            // Comes last because it shows hidden controls and resizes the window; the checks
            // before it must measure the window untouched.
            groei();
        }
        return fouten_;
    }

private:
    void fout(const QWidget* w, const QString& wat)
    {
        // The three parts go in with one call of arg, so a "%1" inside a control's own text is not
        // taken for a place to fill.
        fouten_ << QStringLiteral("%1: %2: %3").arg(WidgetNaam(venster_), w == venster_ ? QStringLiteral("(window)") : WidgetNaam(w), wat);
    }

    // isVisible also asks that every ancestor up to the window is shown, so controls on a hidden
    // page do not count.
    static bool zichtbaar(const QWidget* w) { return w->isVisible() && w->width() > 0 && w->height() > 0; }

    // Controls whose parts are the widget's own (Qt's internals are not checked).
    static bool isSamengesteld(const QWidget* w)
    {
        return qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QComboBox*>(w) ||
               qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QTextEdit*>(w) ||
               qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QScrollBar*>(w) ||
               qobject_cast<const QTabBar*>(w) || qobject_cast<const QMenuBar*>(w) || qobject_cast<const QLineEdit*>(w);
    }

    // The controls that may not overlap one another. A label without text is left out, as is a
    // plain container, whose children are compared among themselves instead.
    static bool isBesturing(const QWidget* w)
    {
        if (auto* l = qobject_cast<const QLabel*>(w))
            return !l->text().trimmed().isEmpty();
        return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
               qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
               qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QTextEdit*>(w) ||
               qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QGroupBox*>(w) ||
               qobject_cast<const QProgressBar*>(w);
    }

    // Checks the direct children of `ouder` and goes down into those that are not composite.
    // Geometry is relative to the parent, so positions can be compared only between children of
    // the same one.
    void kinderen(QWidget* ouder)
    {
        // The children of a scroll area's viewport, and of a widget that moves its children
        // to scroll them (its property "schuifvlak"), may stand beyond its edges.
        const bool schuift = ouder->property("schuifvlak").toBool() ||
                             (ouder->parentWidget() && qobject_cast<QScrollArea*>(ouder->parentWidget()));
        QList<QWidget*> besturingen;
        for (QObject* o : ouder->children()) {
            auto* w = qobject_cast<QWidget*>(o);
            // A dialog may be a child object of a widget, but it is a window of its own with its
            // own place on the screen.
            if (!w || w->isWindow() || !zichtbaar(w))
                continue;
            // Qt's own button for the toolbar items that do not fit.
            if (w->objectName() == u"qt_toolbar_ext_button")
                continue;
            // A child at x 90 and 20 wide in a parent of 100 ends at 110 and is reported; one that
            // ends exactly at the edge passes.
            if (!schuift && !QRect(QPoint(0, 0), ouder->size()).contains(w->geometry()))
                fout(w, QStringLiteral("lies outside its parent %1 (%2,%3 %4x%5 in %6x%7)")
                            .arg(WidgetNaam(ouder))
                            .arg(w->x()).arg(w->y()).arg(w->width()).arg(w->height())
                            .arg(ouder->width()).arg(ouder->height()));
            teksten(w);
            if (isBesturing(w))
                besturingen << w;
            if (!isSamengesteld(w))
                kinderen(w);
        }
        // The inner loop starts after i, so each pair is compared, and reported, once.
        for (int i = 0; i < besturingen.size(); ++i)
            for (int j = i + 1; j < besturingen.size(); ++j) {
                const QRect a = besturingen[i]->geometry(), b = besturingen[j]->geometry();
                const QRect overlap = a.intersected(b);
                // One inside the other is a panel laid over a list (its "no data" note, say).
                if (a.contains(b) || b.contains(a))
                    continue;
                // An overlap of a single pixel in either direction is let through. A control at y
                // 10 and 22 high fills rows 10 to 31: a neighbour at y 31 passes, one at y 30
                // shares two rows and is reported if they also share two columns.
                if (overlap.width() >= 2 && overlap.height() >= 2)
                    fout(besturingen[i], QStringLiteral("overlaps %1 (%2x%3 px)")
                                             .arg(WidgetNaam(besturingen[j])).arg(overlap.width()).arg(overlap.height()));
            }
    }

    // The title in the window's title bar, beside the icon and the three buttons a window
    // manager puts there, in the 10-point bold sans serif of a desktop's title bars (it does
    // not follow the program's own font): a narrower window shows it cut.
    void titel()
    {
        const QString t = venster_->windowTitle();
        if (t.isEmpty())
            return;
        QFont vet(QStringLiteral("Liberation Sans"));
        vet.setStyleHint(QFont::SansSerif);
        vet.setPointSizeF(10.0);
        vet.setBold(true);
        const int knop = venster_->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, venster_);
        // Four squares as wide as the bar is high, for the icon and three buttons: with a bar of
        // 24 px a title of 200 px needs 296 px.
        const int nodig = QFontMetrics(vet).horizontalAdvance(t) + 4 * knop;
        const int ruimte = venster_->frameGeometry().width();
        if (nodig > ruimte)
            fout(venster_, QStringLiteral("title \"%1\" needs %2 px of title bar, has %3").arg(kort(t)).arg(nodig).arg(ruimte));
    }

    // The access keys of the window's visible controls: one key marks one control.
    void toetsen()
    {
        QHash<QChar, QStringList> per;
        // Keys in the order they were first met. A QHash has no dependable order, so the reports
        // are made by walking this list.
        QList<QChar> volgorde;
        auto neem = [&](const QString& tekst, const QString& wie) {
            const QChar k = sneltoets(tekst);
            if (k.isNull())
                return;
            if (!per.contains(k))
                volgorde << k;
            per[k] << wie;
        };
        // Held in a std::function so that the lambda can call itself by name.
        std::function<void(QWidget*)> loop = [&](QWidget* ouder) {
            for (QObject* o : ouder->children()) {
                auto* w = qobject_cast<QWidget*>(o);
                // The pages of a tab or stacked widget that are not in front are hidden, so their
                // controls may use a key again.
                if (!w || w->isWindow() || !w->isVisible())
                    continue;
                // A label counts only with a buddy: without one Qt shows its "&" as a plain
                // character and there is no key.
                if (auto* b = qobject_cast<QAbstractButton*>(w))
                    neem(b->text(), WidgetNaam(b));
                else if (auto* l = qobject_cast<QLabel*>(w); l && l->buddy())
                    neem(l->text(), WidgetNaam(l));
                else if (auto* g = qobject_cast<QGroupBox*>(w))
                    neem(g->title(), WidgetNaam(g));
                else if (auto* tb = qobject_cast<QTabBar*>(w))
                    for (int i = 0; i < tb->count(); ++i)
                        neem(tb->tabText(i), QStringLiteral("tab \"%1\" of %2").arg(tb->tabText(i), WidgetNaam(tb)));
                // A tab bar is composite, yet it is searched as well, for buttons set on its tabs.
                if (!isSamengesteld(w) || qobject_cast<QTabBar*>(w))
                    loop(w);
            }
        };
        loop(venster_);
        // A window that gives two controls one access key on purpose says so.
        const QString gedeeld = venster_->property("gedeeldeToegangstoetsen").toString().toUpper();
        // The property holds the shared letters in one string: "os" lets both O and S mark several
        // controls.
        for (const QChar k : volgorde)
            if (per[k].size() > 1 && !gedeeld.contains(k.toUpper()))
                fout(venster_, QStringLiteral("access key Alt+%1 marks %2").arg(k).arg(per[k].join(QStringLiteral(" and "))));
    }

    // The menu bar and every menu under it: one access key marks one entry of a menu.
    void menus(QMainWindow* hoofd)
    {
        // A main window may have another widget in the menu's place; that one has no actions to
        // walk here.
        auto* balk = qobject_cast<QMenuBar*>(hoofd->menuWidget());
        if (!balk)
            return;
        std::function<void(const QString&, const QList<QAction*>&)> menu = [&](const QString& naam,
                                                                              const QList<QAction*>& acties) {
            // A new table for each menu, so the same key in two menus is no clash; only entries
            // side by side in one menu compete.
            QHash<QChar, QStringList> per;
            QList<QChar> volgorde;
            for (QAction* a : acties) {
                if (!a->isVisible() || a->isSeparator())
                    continue;
                if (const QChar k = sneltoets(a->text()); !k.isNull()) {
                    if (!per.contains(k))
                        volgorde << k;
                    per[k] << QStringLiteral("\"%1\"").arg(a->text());
                }
                // Goes into a submenu before this menu's own clashes are reported, so the faults
                // of the deeper menu come first in the list.
                if (a->menu())
                    menu(a->text(), a->menu()->actions());
            }
            for (const QChar k : volgorde)
                if (per[k].size() > 1)
                    fout(balk, QStringLiteral("menu \"%1\": access key Alt+%2 marks %3")
                                   .arg(naam).arg(k).arg(per[k].join(QStringLiteral(" and "))));
        };
        menu(QStringLiteral("(menu bar)"), balk->actions());
    }

    // A window that grows when a control it hides now comes into view: its size after opening
    // is not the size it keeps. Each hidden control is shown alone for a moment (the pages of a
    // stacked widget take their room already and are left alone), then hidden again.
    void groei()
    {
        // A window without a layout, or with its size fixed by an equal minimum and maximum, will
        // not grow when a control appears.
        if (!venster_->layout() || !venster_->isVisible() || venster_->minimumSize() == venster_->maximumSize())
            return;
        const QSize maat = venster_->size();
        // Gathered first and shown afterwards, so that showing one does not disturb the walk. The
        // pointers are guarded because code that runs on a show may delete another control in the
        // list.
        QList<QPointer<QWidget>> verborgen;
        std::function<void(QWidget*)> loop = [&](QWidget* ouder) {
            for (QObject* o : ouder->children()) {
                auto* w = qobject_cast<QWidget*>(o);
                if (!w || w->isWindow())
                    continue;
                // isHidden is about the widget itself, where isVisible would also be false because
                // of an ancestor. What lies inside a hidden widget is not searched: it appears
                // along with that widget.
                if (w->isHidden()) {
                    // Only a control placed by its parent's layout can push the window larger, and
                    // one that keeps its room while hidden has been counted already.
                    if (!qobject_cast<QStackedWidget*>(ouder) && ouder->isVisible() && inIndeling(ouder->layout(), w) &&
                        !w->sizePolicy().retainSizeWhenHidden())
                        verborgen << w;
                    continue;
                }
                if (!isSamengesteld(w))
                    loop(w);
            }
        };
        loop(venster_);
        for (const QPointer<QWidget>& w : verborgen) {
            if (!w)
                continue;
            w->show();
            // Delivers the pending layout requests now, so the size read next is the one after the
            // new layout. Other posted events stay in the queue.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            const QSize groter = venster_->size();
            w->hide();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            // Hiding the control does not shrink the window again. Without this, a window grown
            // from 300 to 330 px high would be reported for each later control too.
            venster_->resize(maat);
            if (groter != maat)
                fout(w, QStringLiteral("the window grows from %1x%2 to %3x%4 when it shows")
                            .arg(maat.width()).arg(maat.height()).arg(groter.width()).arg(groter.height()));
        }
    }

    void breedte(const QWidget* w, const QString& tekst, int nodig, int ruimte)
    {
        if (nodig > ruimte)
            fout(w, QStringLiteral("text \"%1\" needs %2 px, has %3").arg(kort(tekst)).arg(nodig).arg(ruimte));
    }
    // With 16 px of room a text of 17 passes and one of 18 is reported.
    void hoogte(const QWidget* w, int nodig, int ruimte)
    {
        // A pixel of the line's leading may go.
        if (nodig > ruimte + 1)
            fout(w, QStringLiteral("text needs %1 px of height, has %2").arg(nodig).arg(ruimte));
    }

    // Finds the kind of control, takes off the marks that are not drawn, and compares the text in
    // the control's font with the room left inside. Each branch returns, so a control is measured
    // as one kind only; for a list the work is handed to lijst().
    void teksten(QWidget* w)
    {
        const QFontMetrics fm = w->fontMetrics();
        QStyle* st = w->style();
        if (auto* l = qobject_cast<QLabel*>(w)) {
            // A label that shows a picture, or nothing, has no text to cut.
            if (l->text().isEmpty() || !l->pixmap().isNull())
                return;
            QString t = l->text();
            // Markup is turned into plain text first, or its tags would count as width. It is then
            // measured in the label's own font.
            if (l->textFormat() == Qt::RichText || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(t)))
                t = QTextDocumentFragment::fromHtml(t).toPlainText();
            else if (l->buddy())
                t = zonderSneltoets(t);
            QRect vak = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
            // The indent takes room only at the side the text is aligned to; a negative one means
            // that none was set.
            if (l->indent() > 0)
                vak.adjust((l->alignment() & Qt::AlignLeft) ? l->indent() : 0, 0, (l->alignment() & Qt::AlignRight) ? -l->indent() : 0, 0);
            if (l->wordWrap()) {
                // The height of 100000 leaves the text free to take as many lines as it needs. The
                // width is still compared, because wrapping breaks between words and one long word
                // can stick out.
                const QRect nodig = fm.boundingRect(QRect(0, 0, vak.width(), 100000), Qt::TextWordWrap | int(l->alignment()), t);
                breedte(l, t, nodig.width(), vak.width());
                hoogte(l, nodig.height(), vak.height());
            } else {
                breedte(l, t, breedsteRegel(fm, t), vak.width());
                // No leading is needed under the last line: two lines with a spacing of 17 and a
                // leading of 1 need 33 px.
                hoogte(l, int(t.count(u'\n') + 1) * fm.lineSpacing() - fm.leading(), vak.height());
            }
            return;
        }
        if (auto* b = qobject_cast<QPushButton*>(w)) {
            if (b->text().isEmpty())
                return;
            // Filled in by hand, since the button's own initStyleOption is protected.
            QStyleOptionButton opt;
            opt.initFrom(b);
            opt.text = b->text();
            opt.icon = b->icon();
            opt.iconSize = b->iconSize();
            // The style may leave less room inside a button that can become the default, so the
            // option has to say so.
            if (b->autoDefault())
                opt.features |= QStyleOptionButton::AutoDefaultButton;
            if (b->isFlat())
                opt.features |= QStyleOptionButton::Flat;
            const QRect vak = st->subElementRect(QStyle::SE_PushButtonContents, &opt, b);
            const QString t = zonderSneltoets(b->text());
            // The icon's width and a gap of 4 px: a text of 60 px beside an icon of 16 needs 80.
            const int icoon = b->icon().isNull() ? 0 : b->iconSize().width() + 4;
            breedte(b, t, breedsteRegel(fm, t) + icoon, vak.width());
            hoogte(b, int(t.count(u'\n') + 1) * fm.lineSpacing() - fm.leading(), vak.height());
            return;
        }
        if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
            auto* b = static_cast<QAbstractButton*>(w);
            if (b->text().isEmpty())
                return;
            QStyleOptionButton opt;
            opt.initFrom(b);
            opt.text = b->text();
            // The room beside the box or the round mark, which the style has already taken off.
            const QRect vak = st->subElementRect(qobject_cast<QCheckBox*>(w) ? QStyle::SE_CheckBoxContents
                                                                              : QStyle::SE_RadioButtonContents,
                                                 &opt, b);
            const QString t = zonderSneltoets(b->text());
            breedte(b, t, breedsteRegel(fm, t), vak.width());
            hoogte(b, fm.height(), vak.height());
            return;
        }
        if (auto* b = qobject_cast<QToolButton*>(w)) {
            // In these styles only the icon is drawn, so there is no text to cut. A button that
            // follows the style without having an icon is measured.
            if (b->text().isEmpty() || b->toolButtonStyle() == Qt::ToolButtonIconOnly ||
                (b->toolButtonStyle() == Qt::ToolButtonFollowStyle && !b->icon().isNull()))
                return;
            const QString t = zonderSneltoets(b->text());
            int nodig = breedsteRegel(fm, t);
            // Only a text beside the icon shares its width with it; a text under the icon has the
            // whole width.
            if (b->toolButtonStyle() == Qt::ToolButtonTextBesideIcon && !b->icon().isNull())
                nodig += b->iconSize().width() + 4;
            breedte(b, t, nodig, b->width() - 4);
            return;
        }
        if (auto* g = qobject_cast<QGroupBox*>(w)) {
            if (!g->title().isEmpty()) {
                const QString t = zonderSneltoets(g->title());
                // The title gives up 8 px for the frame, and a checkable box also draws its mark
                // before the title: a title of 90 px with a mark of 13 needs 107, so the box must
                // be at least 115 wide.
                breedte(g, t, fm.horizontalAdvance(t) + (g->isCheckable() ? st->pixelMetric(QStyle::PM_IndicatorWidth) + 4 : 0), g->width() - 8);
            }
            return;
        }
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            // displayText is what stands on the screen, so a password is measured by its masking
            // characters.
            veld(e, e, e->displayText());
            return;
        }
        if (auto* c = qobject_cast<QComboBox*>(w)) {
            keuzelijst(c);
            if (c->isEditable() && c->lineEdit()) {
                veld(c, c->lineEdit(), c->lineEdit()->displayText());
            } else {
                // The box shows its entry whole, and so it does each other entry once chosen.
                QStringList getoond{c->currentText()};
                // The current entry is in the list already, even when it lies beyond the first 60
                // rows, and is not added twice.
                for (int r = 0; r < c->count() && r < GekeurdeRijen; ++r)
                    if (r != c->currentIndex())
                        getoond << c->itemText(r);
                QStyleOptionComboBox opt;
                opt.initFrom(c);
                opt.editable = false;
                opt.frame = c->hasFrame();
                // The part of the box left for the text once the frame and the arrow are taken
                // off.
                const QRect vak = st->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c);
                for (const QString& t : getoond)
                    if (!t.isEmpty())
                        breedte(c, t, fm.horizontalAdvance(t), vak.width());
                if (!c->currentText().isEmpty())
                    hoogte(c, fm.height(), vak.height());
            }
            return;
        }
        if (auto* v = qobject_cast<QAbstractItemView*>(w))
            lijst(v);
    }

    // The drop-down list of a combo shows every entry whole. Qt widens the list of a combo
    // that cannot be typed in to its widest entry by itself; the list of one that can is as
    // wide as the combo, or as the width given to its list.
    void keuzelijst(QComboBox* c)
    {
        if (!c->isEditable() || c->count() == 0)
            return;
        QAbstractItemView* v = c->view();
        int ruimte = std::max(c->width() - 2, v->minimumWidth());
        // A scroll bar appears when there are more entries than the list shows at once: a combo of
        // 150 px with a bar of 16 leaves 150 - 2 - 16 = 132.
        if (c->count() > c->maxVisibleItems())
            ruimte -= v->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, v);
        QStyleOptionViewItem opt;
        opt.initFrom(v);
        opt.font = v->font();
        for (int r = 0; r < c->count() && r < GekeurdeRijen; ++r) {
            const QModelIndex i = c->model()->index(r, c->modelColumn(), c->rootModelIndex());
            // Asks the delegate that draws the entry, so the margins it adds are counted in.
            const int nodig = v->itemDelegateForIndex(i)->sizeHint(opt, i).width();
            if (nodig > ruimte)
                fout(c, QStringLiteral("list entry \"%1\" needs %2 px, has %3").arg(kort(c->itemText(r))).arg(nodig).arg(ruimte));
        }
    }

    // A line edit's shown value (`eigenaar`: the control the fault is named after).
    void veld(QWidget* eigenaar, QLineEdit* e, const QString& tekst)
    {
        // Reached for a plain line edit and for the edit line inside a combo, which can be hidden
        // by itself.
        if (!zichtbaar(e))
            return;
        QStyleOptionFrame opt;
        opt.initFrom(e);
        opt.rect = e->rect();
        // A line edit without a frame must count none, or it would seem to have less room than it
        // has.
        opt.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e) : 0;
        opt.midLineWidth = 0;
        opt.state |= QStyle::State_Sunken;
        QRect vak = e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e).marginsRemoved(e->textMargins());
        // The line edit keeps two pixels either side, and one for the cursor.
        const int ruimte = vak.width() - 2 * 2 - 1;
        if (!tekst.isEmpty())
            breedte(eigenaar, tekst, e->fontMetrics().horizontalAdvance(tekst), ruimte);
        // Checked for an empty field too: whatever is typed later needs this height.
        hoogte(eigenaar, e->fontMetrics().height(), vak.height());
    }

    void lijst(QAbstractItemView* v)
    {
        QAbstractItemModel* m = v->model();
        if (!m)
            return;
        // A list whose column widths its content decides (the CSV viewer: 120 twips for each
        // character of the file's first line), with heads the person drags open, may cut.
        if (v->property("breedtesUitInhoud").toBool())
            return;
        QHeaderView* kop = nullptr;
        auto* boom = qobject_cast<QTreeView*>(v);
        auto* tabel = qobject_cast<QTableView*>(v);
        if (boom)
            kop = boom->header();
        else if (tabel)
            kop = tabel->horizontalHeader();
        // Only trees and tables have columns to compare; other views are passed over.
        if (!kop)
            return;
        QStyle* st = v->style();
        const int kopMarge = 2 * st->pixelMetric(QStyle::PM_HeaderMargin, nullptr, kop);
        // Each side has the focus margin and one pixel more: a margin of 2 makes 6 in all.
        const int celMarge = 2 * (st->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, v) + 1);
        const QFontMetrics kfm = kop->fontMetrics();
        const QFontMetrics cfm = v->fontMetrics();
        for (int k = 0; k < m->columnCount(); ++k) {
            if (kop->isSectionHidden(k) || kop->sectionSize(k) <= 0)
                continue;
            const int kolom = kop->sectionSize(k);
            const QString naam = QStringLiteral("%1, column %2").arg(WidgetNaam(v)).arg(k);
            if (zichtbaar(kop)) {
                const QString t = m->headerData(k, Qt::Horizontal, Qt::DisplayRole).toString();
                int nodig = kfm.horizontalAdvance(t) + kopMarge;
                // The sort arrow takes room only in the column that shows it.
                if (kop->isSortIndicatorShown() && kop->sortIndicatorSection() == k)
                    nodig += st->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, kop) + kopMarge / 2;
                // Added to the list directly, because fout() names a widget and this fault belongs
                // to a column.
                if (!t.isEmpty() && nodig > kolom)
                    fouten_ << QStringLiteral("%1: %2: heading \"%3\" needs %4 px, has %5")
                                   .arg(WidgetNaam(venster_), naam, kort(t)).arg(nodig).arg(kolom);
            }
            // Stands outside the recursion, so open branches use up the same allowance of rows as
            // the top level; hidden rows count as well. It starts again for each column.
            int rijen = 0;
            std::function<void(const QModelIndex&, int)> rij = [&](const QModelIndex& ouder, int diepte) {
                for (int r = 0; r < m->rowCount(ouder) && rijen < GekeurdeRijen; ++r, ++rijen) {
                    const QModelIndex i = m->index(r, k, ouder);
                    if (boom && boom->isRowHidden(r, ouder))
                        continue;
                    if (tabel && tabel->isRowHidden(r))
                        continue;
                    const QString t = i.data(Qt::DisplayRole).toString();
                    if (!t.trimmed().isEmpty()) {
                        int nodig = cfm.horizontalAdvance(t) + celMarge;
                        // The first column in visual order carries the tree's indentation, one
                        // step for each level and one more for a decorated root: with steps of 20,
                        // a row at depth 2 loses 60 px.
                        if (boom && k == kop->logicalIndex(0))
                            nodig += boom->indentation() * (diepte + (boom->rootIsDecorated() ? 1 : 0));
                        // When the view has no icon size set, 20 px are reckoned for the picture
                        // and its gap.
                        if (i.data(Qt::DecorationRole).isValid())
                            nodig += v->iconSize().isValid() ? v->iconSize().width() + 4 : 20;
                        if (i.data(Qt::CheckStateRole).isValid())
                            nodig += st->pixelMetric(QStyle::PM_IndicatorWidth) + 4;
                        if (nodig > kolom)
                            fouten_ << QStringLiteral("%1: %2, row %3: text \"%4\" needs %5 px, has %6")
                                           .arg(WidgetNaam(venster_), naam).arg(r).arg(kort(t)).arg(nodig).arg(kolom);
                    }
                    // Child rows hang under the index of column 0, whichever column is being
                    // measured.
                    if (boom && boom->isExpanded(m->index(r, 0, ouder)))
                        rij(m->index(r, 0, ouder), diepte + 1);
                }
            };
            // Starts at the view's root, so in a view that shows one branch of its model only that
            // branch is measured.
            rij(v->rootIndex(), 0);
        }
    }

    QWidget* venster_;
    QStringList fouten_;
};

} // namespace

// Gives a control without an object name its class and the nearest named ancestor, then adds its
// text, as in: QPushButton in balk "Af&drukken". A window gets no text added.
QString WidgetNaam(const QWidget* w)
{
    QString naam = w->objectName();
    if (naam.isEmpty()) {
        naam = QString::fromLatin1(w->metaObject()->className());
        for (const QWidget* o = w->parentWidget(); o; o = o->parentWidget())
            if (!o->objectName().isEmpty()) {
                naam += QStringLiteral(" in ") + o->objectName();
                break;
            }
    }
    QString tekst;
    if (auto* l = qobject_cast<const QLabel*>(w))
        tekst = l->text();
    else if (auto* b = qobject_cast<const QAbstractButton*>(w))
        tekst = b->text();
    else if (auto* g = qobject_cast<const QGroupBox*>(w))
        tekst = g->title();
    if (!tekst.isEmpty() && !w->isWindow())
        naam += QStringLiteral(" \"%1\"").arg(kort(tekst));
    return naam;
}

QStringList ZichtbareTeksten(QWidget* venster)
{
    QStringList t{venster->windowTitle()};
    for (auto* l : venster->findChildren<QLabel*>())
        if (l->isVisible())
            t << l->text();
    for (auto* b : venster->findChildren<QAbstractButton*>())
        if (b->isVisible())
            t << b->text();
    for (auto* g : venster->findChildren<QGroupBox*>())
        if (g->isVisible())
            t << g->title();
    for (QString& s : t) {
        // Takes out the marks, the outer spaces and one closing colon, so that "File &name:"
        // becomes "File name" and can be compared with a plain list.
        s.remove(u'&');
        s = s.trimmed();
        if (s.endsWith(u':'))
            s.chop(1);
    }
    t.removeAll(QString());
    return t;
}

QStringList EngelseTeksten(QWidget* venster)
{
    static const QStringList engels{
        QStringLiteral("Cancel"),      QStringLiteral("Save"),          QStringLiteral("Open"),
        QStringLiteral("Yes"),         QStringLiteral("No"),            QStringLiteral("Look in"),
        QStringLiteral("File name"),   QStringLiteral("Files of type"), QStringLiteral("Directory"),
        QStringLiteral("Choose"),      QStringLiteral("Page Setup"),    QStringLiteral("Paper"),
        QStringLiteral("Orientation"), QStringLiteral("Portrait"),      QStringLiteral("Landscape"),
        QStringLiteral("Margins"),     QStringLiteral("Page size"),     QStringLiteral("Close"),
        QStringLiteral("Save As"),     QStringLiteral("Find Directory"), QStringLiteral("Apply"),
        QStringLiteral("Print"),       QStringLiteral("Print Preview"), QStringLiteral("Copies"),
        QStringLiteral("Properties"),    QStringLiteral("Options"),
    };
    QStringList gevonden;
    // A text must equal an entry whole and in the same case: "Open" is found, "Openen" is not. One
    // that stands in the window twice is returned twice.
    for (const QString& t : ZichtbareTeksten(venster))
        if (engels.contains(t))
            gevonden << t;
    return gevonden;
}

bool IsQtDialoog(const QWidget* venster)
{
    static const QStringList stock{
        QStringLiteral("QFileDialog"),    QStringLiteral("QMessageBox"),       QStringLiteral("QInputDialog"),
        QStringLiteral("QPrintDialog"),   QStringLiteral("QPageSetupDialog"),  QStringLiteral("QUnixPrintDialog"),
        QStringLiteral("QUnixPageSetupDialog"), QStringLiteral("QPrintPreviewDialog"), QStringLiteral("QColorDialog"),
        QStringLiteral("QFontDialog"),    QStringLiteral("QProgressDialog"),   QStringLiteral("QErrorMessage"),
    };
    // Compares the name of the object's own class and not its bases, so a dialog derived from one
    // of these with a Q_OBJECT of its own is checked in full.
    return stock.contains(QString::fromLatin1(venster->metaObject()->className()));
}

// A new checker for each call, so no faults carry over from an earlier window.
QStringList KeurVenster(QWidget* venster) { return Keuring(venster).run(); }

} // namespace tv::test
