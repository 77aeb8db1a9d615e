// The driver of the installation test: a Qt plugin that the installed program loads when
// QT_QPA_GENERIC_PLUGINS names it (from QT_PLUGIN_PATH), so that the program itself carries
// nothing for the test. It goes through a first start as a new user does: the welcome wizard
// with a login, the chooser with a new administration and year, the question to make its
// books, and once the main window shows, it closes the settings screen and the main window.
// Every window and message that showed is written, one line each, to the file that
// TV_PROEFBESTURING_VERSLAG names ("venster <name>", "melding <text>", "hoofdvenster", "einde").
// A program that has not ended within a minute and a quarter is ended by the alarm signal.
#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtGui/QGenericPlugin>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTableView>

#include <unistd.h>

namespace {

class Besturing : public QObject {
public:
    Besturing()
    {
        ::alarm(75);
        auto* t = new QTimer(this);
        t->setInterval(50);
        connect(t, &QTimer::timeout, this, &Besturing::stap);
        t->start();
    }

private:
    void schrijf(const QString& regel)
    {
        QFile f(qEnvironmentVariable("TV_PROEFBESTURING_VERSLAG"));
        if (f.open(QIODevice::Append | QIODevice::Text))
            f.write((regel + u'\n').toUtf8());
    }

    template <class T>
    static T* kind(QWidget* w, const char* naam)
    {
        return w->findChild<T*>(QLatin1String(naam));
    }

    // A click, made from the event loop once this step is done: a click that opens a dialog
    // runs that dialog's loop, and a timer does not fire again while its own step runs.
    static void klik(QAbstractButton* b)
    {
        if (b && b->isEnabled())
            QTimer::singleShot(0, b, [b] { b->click(); });
    }
    static void klik(QWidget* w, const char* naam) { klik(kind<QAbstractButton>(w, naam)); }

    void stap()
    {
        // Every window of the program that shows, once.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && !w->objectName().isEmpty() && !gezien_.contains(w->objectName())) {
                gezien_ << w->objectName();
                schrijf(QStringLiteral("venster ") + w->objectName());
                if (w->objectName() == u"frmHoofdmenu") {
                    hoofdvenster_ = w;
                    schrijf(QStringLiteral("hoofdvenster"));
                }
            }
        QWidget* m = QApplication::activeModalWidget();
        if (!m) {
            // The start is done once the program's own event loop runs (no dialog's loop, no
            // start-up step): the main window is closed, and the program ends with it.
            if (hoofdvenster_ && hoofdvenster_->isVisible() && QThread::currentThread()->loopLevel() == 1) {
                schrijf(QStringLiteral("einde"));
                QTimer::singleShot(0, hoofdvenster_, [w = hoofdvenster_] { w->close(); });
                hoofdvenster_ = nullptr;
            }
            return;
        }
        if (auto* b = qobject_cast<QMessageBox*>(m)) {
            schrijf(QStringLiteral("melding ") + b->text().simplified());
            QAbstractButton* ja = b->button(QMessageBox::Yes);
            QAbstractButton* knop = ja ? ja : b->defaultButton();
            if (!knop && !b->buttons().isEmpty())
                knop = b->buttons().first();
            klik(knop);
            return;
        }
        const QString naam = m->objectName();
        if (naam == u"wizIntroductie") {
            auto* panelen = m->findChild<QStackedWidget*>();
            if (panelen && panelen->currentWidget()->objectName() == u"WizardPanel1" && kind<QLineEdit>(m, "UserText0")->text().isEmpty()) {
                kind<QLineEdit>(m, "UserText0")->setText(QStringLiteral("penningmeester"));
                kind<QLineEdit>(m, "UserText1")->setText(QStringLiteral("Kerkrentmeester-2026"));
                kind<QLineEdit>(m, "UserText2")->setText(QStringLiteral("Kerkrentmeester-2026"));
            }
            klik(m, "Verder");
        } else if (naam == u"frmBoekjaar") {
            auto* lijst = kind<QTableView>(m, "lvwAdministratie");
            klik(m, lijst && lijst->model()->rowCount() > 0 ? "cmdClose" : "cmdAddNew");
        } else if (naam == u"frmUserDetail") {
            const char* waarden[] = {"1", "Hervormde Gemeente Testdorp", "Kerkplein", "1", "1234AB", "Testdorp", "2026"};
            for (int i = 0; i < 7; ++i)
                kind<QLineEdit>(m, QStringLiteral("UserText%1").arg(i).toLatin1().constData())->setText(QLatin1String(waarden[i]));
            klik(m, "cmdOpslaan");
        } else if (auto* d = qobject_cast<QDialog*>(m)) {
            // Any other window (the settings screen a new administration opens with) is closed.
            QTimer::singleShot(0, d, [d] { d->reject(); });
        }
    }

    QSet<QString> gezien_;
    QPointer<QWidget> hoofdvenster_;
};

class Proefbesturing : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "Proefbesturing.json")
public:
    QObject* create(const QString&, const QString&) override { return new Besturing; }
};

} // namespace

#include "Proefbesturing.moc"
