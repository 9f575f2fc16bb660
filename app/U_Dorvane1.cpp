// The main window's layout, its search control, its first activation, its close request and its
// credit line; saving is in SaveSolutions.cpp.
#include "app/U_Dorvane1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QUrl>

#include "app/AppIcon.h"
#include "app/MemoText.h"
#include "app/TApplication.h"
#include "platform/Dialogs.h"
#include "platform/NumberFormat.h"
#include "solutions/Validator.h"

#ifndef DORVANE_AUTHOR_URL
#define DORVANE_AUTHOR_URL "https://www.example.org/dorvane/"
#endif

TForm1* Form1 = nullptr;

namespace {

constexpr int LogLineHeight = 13;
constexpr int CreditHeight = 20;
// The frame of a standard resizable window: outer size 777 x 526 around the client area.
const QSize StandardFrame(777 - TForm1::ClientWidth, 526 - TForm1::ClientHeight);
// The progress label's caption changes at every progress point, up to thousands of times a second;
// it is painted at most this often, which is as often as anyone can read it.
constexpr qint64 LabelPaintMilliseconds = 40;
// What it tells assistive technology changes at most twice a second: a screen reader takes about
// half a second to speak a count of seven digits, and counts that come faster only pile up unspoken.
constexpr qint64 LabelExposeMilliseconds = 500;

// Log entries one text line of 13 pixels each.
class LogLineDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), LogLineHeight};
    }
};

void SetColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour)
{
    QPalette colours = widget->palette();
    colours.setColor(role, colour);
    widget->setPalette(colours);
}

QFont SansSerif(int pixels)
{
    // Liberation Sans stands in for MS Sans Serif; any sans-serif font does where it is missing.
    QFont font("Liberation Sans");
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixels);
    return font;
}

// Restores the idle caption, the flag and the pointer when the search call returns, also when an
// error escapes it.
class SearchEnd {
public:
    explicit SearchEnd(std::function<void()> finish) : finish_(std::move(finish)) {}
    SearchEnd(const SearchEnd&) = delete;
    SearchEnd& operator=(const SearchEnd&) = delete;
    ~SearchEnd() { finish_(); }

private:
    std::function<void()> finish_;
};

}  // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent), SaveDialog1(this)
{
    Form1 = this;
    if (TApplication::Instance() != nullptr && TApplication::Instance()->MainForm == nullptr) {
        TApplication::Instance()->MainForm = this;  // the first window created is the main window
    }
    TStaticText::RegisterAsLink();
    setWindowTitle("Dorvane's Schoolgirl Problem (V1.0)");
    setWindowIcon(AppIcon());
    resize(ClientWidth, ClientHeight);
    SetColour(this, QPalette::Window, palette().color(QPalette::Button));
    setAutoFillBackground(true);
    CreateControls();
    ApplyFonts();
    platform::SetMessageHandler([this](const std::string& text) {
        QMessageBox::information(this, TApplication::Instance() ? TApplication::Instance()->Title() : QString(),
                                 QString::fromStdString(text), QMessageBox::Ok);
    });
}

TForm1::~TForm1()
{
    platform::SetMessageHandler(nullptr);
    if (Form1 == this) Form1 = nullptr;
}

QString TForm1::AuthorAddress() { return QStringLiteral(DORVANE_AUTHOR_URL); }

void TForm1::CreateControls()
{
    SearchBtn = new QPushButton("Search for solutions", this);
    SearchBtn->setGeometry(16, 424, 113, 25);
    SearchBtn->setAutoDefault(true);  // Return and Enter press it while it has the focus
    connect(SearchBtn, &QPushButton::clicked, this, [this] { TApplication::Guarded([this] { SearchBtnClick(); }); });

    ListBox1 = new QListWidget(this);
    ListBox1->setGeometry(320, 8, 433, 401);
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ListBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    ListBox1->setTextElideMode(Qt::ElideNone);
    ListBox1->setUniformItemSizes(true);
    ListBox1->setItemDelegate(new LogLineDelegate(ListBox1));
    ListBox1->setAccessibleName("Solution log");

    Label1 = new QLabel(this);
    Label1->setGeometry(336, 424, 0, LogLineHeight);

    SaveBtn = new QPushButton("Save solutions", this);
    SaveBtn->setGeometry(192, 424, 113, 25);
    SaveBtn->setAutoDefault(true);
    connect(SaveBtn, &QPushButton::clicked, this, [this] { TApplication::Guarded([this] { SaveBtnClick(); }); });

    Memo1 = new QPlainTextEdit(this);
    Memo1->setGeometry(16, 8, 289, 401);
    Memo1->setPlainText(MemoLines().join('\n'));
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setTabChangesFocus(true);
    SetColour(Memo1, QPalette::Base, QColor(0xFF, 0xFF, 0xDD));
    Memo1->setAccessibleName("Problem statement");

    StaticText1 = new TStaticText(this);
    StaticText1->setText("Written by Dorvane  -  " + QUrl(AuthorAddress()).toDisplayString(QUrl::RemoveScheme).mid(2));
    StaticText1->setAccessibleName("Written by Dorvane: " + AuthorAddress());
    StaticText1->setAlignment(Qt::AlignCenter);
    StaticText1->setCursor(Qt::PointingHandCursor);
    StaticText1->setAutoFillBackground(true);
    SetColour(StaticText1, QPalette::WindowText, QColor(0x00, 0x00, 0xFF));
    StaticText1->OnClick = [this] { TApplication::Guarded([this] { StaticText1Click(); }); };
    StaticText1->setGeometry(0, ClientHeight - CreditHeight, ClientWidth, CreditHeight);

    setTabOrder(SearchBtn, ListBox1);
    setTabOrder(ListBox1, SaveBtn);
    setTabOrder(SaveBtn, Memo1);
    SearchBtn->setFocus();
}

void TForm1::ApplyFonts()
{
    setFont(SansSerif(11));
    Memo1->setFont(SansSerif(13));
    QFont credit = SansSerif(13);
    credit.setBold(true);
    credit.setUnderline(true);
    StaticText1->setFont(credit);
}

bool TForm1::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate && !activated_) {
        TApplication::Guarded([this] { FormActivate(); });
    } else if (event->type() == QEvent::LocaleChange) {
        platform::RefreshThousandsSeparator();
    }
    return QWidget::event(event);
}

void TForm1::FormActivate()
{
    if (activated_) return;
    activated_ = true;
    Graph = std::make_unique<TGraphList>();
    Graph->OnProgress = [this](const std::string& text) { ShowProgress(text); };
    Solutions.clear();
    GrowSolutions(InitialLists);
}

void TForm1::SearchBtnClick()
{
    FormActivate();  // it has happened already wherever the platform reports activation
    if (Searching) {
        Searching = false;
        SearchBtn->setText("Search for solution");
        Graph->StopSearch = true;
        return;
    }
    if (searchActive_) return;  // a stopped search is still unwinding: never start a second one
    RunSearch();
}

void TForm1::RunSearch()
{
    Graph->Clear();
    ListBox1->clear();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Searching = true;
    SearchBtn->setText("Stop search");
    StartSearch();  // SolutionCount 0, every list emptied, the counter read
    searchActive_ = true;
    const SearchEnd end([this] { FinishSearch(); });
    Graph->SearchSolutions([this] { ReportSolution(); });
}

void TForm1::FinishSearch()
{
    SearchBtn->setText("Search for solution");
    Searching = false;
    QApplication::restoreOverrideCursor();
    searchActive_ = false;
    Label1->adjustSize();
    Label1->setUpdatesEnabled(true);
    ExposeProgress();  // the final count at once
    if (closePending_) close();
}

void TForm1::ShowProgress(const std::string& text)
{
    Label1->setText(QString::fromStdString(text));  // the caption is always the latest count
    const bool paint = !sinceLabelPainted_.isValid() || sinceLabelPainted_.elapsed() >= LabelPaintMilliseconds;
    if (paint) {
        Label1->adjustSize();
        Label1->setUpdatesEnabled(true);
        sinceLabelPainted_.start();
    }
    if (!sinceLabelExposed_.isValid() || sinceLabelExposed_.elapsed() >= LabelExposeMilliseconds) ExposeProgress();
    QApplication::processEvents();
    Label1->setUpdatesEnabled(false);
}

// With a name of its own, the label tells assistive technology that name and not each new caption.
void TForm1::ExposeProgress()
{
    if (Label1->accessibleName() != Label1->text()) Label1->setAccessibleName(Label1->text());
    sinceLabelExposed_.start();
}

// Between its paints during a search the label takes no updates, so a repaint of the window there,
// after a resize or when it is uncovered, would leave it blank: the window lets it paint again.
void TForm1::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    if (!Label1->updatesEnabled() && event->region().intersects(Label1->geometry())) {
        Label1->adjustSize();
        Label1->setUpdatesEnabled(true);
    }
}

void TForm1::ReportSolution()
{
    SolutionStore::ReportSolution(Graph->PathNames(), Graph->NodesSearched, [this](const std::string& entry) {
        ListBox1->addItem(QString::fromStdString(entry));
    });
}

bool TForm1::ValidateSolution(const TScheduleLines& lines) const { return ::ValidateSolution(lines); }

void TForm1::FormCloseQuery(bool& CanClose)
{
    CanClose = true;
    if (Graph) Graph->StopSearch = true;
}

void TForm1::closeEvent(QCloseEvent* event)
{
    bool canClose = true;
    TApplication::Guarded([&] { FormCloseQuery(canClose); });
    if (canClose && searchActive_) {
        // The search runs beneath this handler: the window closes once the search call has returned.
        closePending_ = true;
        event->ignore();
        return;
    }
    event->setAccepted(canClose);
}

void TForm1::StaticText1Click() { QDesktopServices::openUrl(QUrl(AuthorAddress())); }

void TForm1::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    StaticText1->setGeometry(0, height() - CreditHeight, width(), CreditHeight);
}

void TForm1::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!shown_) {
        shown_ = true;
        CentreOnDesktop();
    }
}

void TForm1::CentreOnDesktop()
{
    const QScreen* screen = this->screen() != nullptr ? this->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) return;
    const QRect desktop = screen->virtualGeometry();
    const QSize frame = frameGeometry().size() != size() ? frameGeometry().size() : size() + StandardFrame;
    const int left = std::max(desktop.left(), desktop.left() + (desktop.width() - frame.width()) / 2);
    const int top = std::max(desktop.top(), desktop.top() + (desktop.height() - frame.height()) / 2);
    move(left, top);
}
