// The classes a screen's header names only by pointer or reference: the Qt widgets its controls
// are and the shared screen pieces of common/. A screen header includes this one instead of
// declaring them again; its .cpp includes the real header of each class it uses.
#pragma once

class QAction;
class QButtonGroup;
class QCheckBox;
class QCloseEvent;
class QComboBox;
class QFrame;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTableView;
class QToolButton;
class QWidget;

namespace tv::common {
class RapportLijstModel;
class Session;
class Veldregels;
class VergrendelCombo;
} // namespace tv::common
