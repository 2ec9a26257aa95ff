/*
 * Builds the hall-of-fame dialog and keeps its table in step with the HallOfFame store. A private
 * HallList widget paints the rows of one HallListing over a cloud picture. THallWindow places
 * headings on that list, adds the name field, the board combo box and the buttons, translates
 * them, and then shows the current board. GenerateList is the one path that refreshes the table:
 * it asks the store for a listing, selects its line without firing a change, and copies the
 * headings and rows. The change, reset and launch handlers do nothing for board 0.
 */
#include "app/hall_window.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <algorithm>

#include "app/dialog_texts.h"
#include "engine/core.h"

namespace tavoru {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Where the columns of the list start; the result column's place comes with
// each row, so that numbers of different lengths line up.
constexpr int kRankX = 8, kNameX = 48, kSecondX = 206, kDateX = 262;
constexpr int kHeadY = 6, kFirstRowY = 30, kRowHeight = 26;
// Room for the heading band, ten rows and 4 pixels below: 30 + 10 * 26 + 4 = 294.
constexpr int kListWidth = 320, kListHeight = kFirstRowY + 10 * kRowHeight + 4;

}  // namespace

// The list area: the ten rows of one board over the clouds.
class HallList : public QWidget {
 public:
  // A missing cloud picture leaves clouds_ null, and paintEvent then fills a flat blue instead.
  explicit HallList(QWidget* parent) : QWidget(parent), clouds_(":/pictures/NUAGES.jpg") {
    setObjectName("HallList");
    setFixedSize(kListWidth, kListHeight);
  }
  void setListing(const HallListing& listing) {
    listing_ = listing;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    if (clouds_.isNull())
      p.fillRect(rect(), QColor(150, 190, 235));
    else
      p.drawPixmap(rect(), clouds_);
    p.setPen(QColor(40, 60, 110));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.drawLine(6, kFirstRowY - 4, width() - 7, kFirstRowY - 4);
    QFont text("Arial");
    text.setPixelSize(13);
    QFont name("Courier New");
    name.setPixelSize(14);
    name.setBold(true);
    const QColor ink = palette().color(QPalette::WindowText);
    const QFontMetrics m(text);
    const int digits = m.horizontalAdvance("0000"), clock = m.horizontalAdvance("00:00");
    for (int r = 0; r < kRanks; ++r) {
      const HallRow& row = listing_.rows[r];
      // Rows follow the heading band at 26-pixel steps; for example, r = 2 starts at 30 + 2 * 26 =
      // 82.
      const int top = kFirstRowY + r * kRowHeight;
      p.setFont(text);
      p.setPen(ink);
      // Ranks count from 1, centred in a 34-pixel cell that starts 2 pixels left of the column.
      p.drawText(QRect(kRankX - 2, top, 34, kRowHeight), Qt::AlignCenter, QString::number(r + 1));
      p.setFont(name);
      const QString n = Q(row.name);
      if (row.highlighted) {
        // The entry just made, which the name field renames.
        const int w = QFontMetrics(name).horizontalAdvance(QString(8, 'M'));
        p.fillRect(QRect(kNameX - 3, top + 3, w + 6, kRowHeight - 6), QColor(0, 128, 128));
        p.setPen(Qt::white);
      }
      p.drawText(QRect(kNameX, top, 140, kRowHeight), Qt::AlignVCenter | Qt::AlignLeft, n);
      p.setFont(text);
      p.setPen(ink);
      // A number ends at 158 plus four digits' width, whatever its length; a time starts at the
      // row's own resultX.
      Cell(p, row.resultX, 158 + digits, top, row.result);
      Cell(p, kSecondX, kSecondX + clock, top, row.second);
      p.drawText(QRect(kDateX, top, 56, kRowHeight), Qt::AlignVCenter | Qt::AlignLeft, Q(row.date));
    }
  }

 private:
  // A time stands where the list puts it.  A number was lined up with
  // blanks for a font whose blank is as wide as a digit; here its right
  // edge is lined up instead.
  static void Cell(QPainter& p, int left, int right, int top, const std::string& text) {
    const QString t = Q(text).trimmed();
    // Only text made of digits after trimming counts as a number; empty text, or text with a colon
    // such as 12:34, is drawn from the left.
    const bool number = !t.isEmpty() && std::all_of(t.begin(), t.end(), [](QChar c) { return c.isDigit(); });
    if (number)
      p.drawText(QRect(left - 20, top, right - left + 20, kRowHeight), Qt::AlignVCenter | Qt::AlignRight, t);
    else
      p.drawText(QRect(left, top, 60, kRowHeight), Qt::AlignVCenter | Qt::AlignLeft, Q(text));
  }

  QPixmap clouds_;
  HallListing listing_;
};

THallWindow::THallWindow(Core& core, HallOfFame& hall, const std::string& languageFile, QWidget* parent)
    : QDialog(parent), core_(core), hall_(hall) {
  setObjectName("HallWindow");
  setWindowTitle(Q(core.GetMessage("Hall of Fame")));
  setFixedSize(kClientWidth, kClientHeight);
  PaperWithLogo(this);

  list_ = new HallList(this);
  list_->move(8, 8);
  QFont head("Arial");
  head.setPixelSize(13);
  head.setBold(true);
  // Headings are children of the list, so their coordinates are the list's own and match the
  // column constants paintEvent uses.
  auto heading = [&](const char* name, const char* text, int x, int w) {
    auto* l = new QLabel(text, list_);
    l->setObjectName(name);
    l->setFont(head);
    l->setGeometry(x, kHeadY, w, 18);
    return l;
  };
  heading("Label21", "Rank", kRankX - 2, 38);
  heading("Label22", "Player Name", kNameX, 110);
  resultHead_ = heading("Label23", "Time", 151, 54);
  secondHead_ = heading("Label24", "Malus", kSecondX, 54);
  heading("Label46", "Date", kDateX, 54);

  auto* group = new QGroupBox("Player Name", this);
  group->setObjectName("PlayerPanel");
  group->setGeometry(338, 4, 200, 56);
  playerName_ = new QLineEdit(group);
  playerName_->setObjectName("PlayerName");
  playerName_->setMaxLength(8);
  playerName_->setGeometry(10, 22, 180, 24);
  // The name is set before the textChanged connection below, so showing the saved name does not
  // call PlayerNameChange.
  playerName_->setText(Q(core.settings.playerName));

  auto* reset = new QPushButton("Reset Scores", this);
  reset->setObjectName("ResetButton");
  reset->setGeometry(338, 66, 200, 30);

  auto* help = new QLabel(
      "Choose a layout from the combo box below. You will get the 10 best scores for this layout. Press \"Reset "
      "Scores\" to delete the High Scores for this specific layout. When you win a game, you can still change the "
      "Player Name in real time.",
      this);
  help->setObjectName("Label45");
  help->setWordWrap(true);
  help->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  help->setGeometry(342, 106, 194, 190);

  boards_ = new QComboBox(this);
  boards_->setObjectName("LayoutComboBox");
  boards_->setGeometry(8, 316, kListWidth, 30);
  // Combo lines follow the store's order; BoardOfLine and LineOfBoard convert between a line and
  // its board number.
  for (const std::string& line : hall.BoardList()) boards_->addItem(Q(line));
  boards_->setMaxVisibleItems(16);

  auto* launch = new QPushButton("Launch", this);
  launch->setObjectName("BitBtn2");
  launch->setGeometry(338, 314, 96, 34);
  auto* ok = new QPushButton("OK", this);
  ok->setObjectName("BitBtn1");
  ok->setGeometry(442, 314, 96, 34);
  ok->setDefault(true);

  // Translation runs before GenerateList, so the result and second headings end with the listing's
  // texts rather than the language file's.
  TranslateDialog(this, "HallWindow", languageFile);
  const int current = hall.LineOfBoard(core.boardNumber);
  // A current board missing from the list (line -1) gives way to the board of the first line.
  GenerateList(current >= 0 ? core.boardNumber : hall.BoardOfLine(0));

  // Signals are connected last, so filling and selecting during construction calls no handler.
  connect(boards_, &QComboBox::currentIndexChanged, this, &THallWindow::LayoutComboBoxChange);
  connect(playerName_, &QLineEdit::textChanged, this, &THallWindow::PlayerNameChange);
  connect(reset, &QPushButton::clicked, this, &THallWindow::DeleteHighscoresClick);
  connect(launch, &QPushButton::clicked, this, &THallWindow::BitBtn2Click);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

int THallWindow::shownBoard() const { return hall_.BoardOfLine(boards_->currentIndex()); }

void THallWindow::GenerateList(int board) {
  const HallListing l = hall_.GenerateList(board);
  if (l.line >= 0 && l.line != boards_->currentIndex()) {
    // The blocker keeps currentIndexChanged from calling LayoutComboBoxChange, which would build
    // the same listing again.
    const QSignalBlocker quiet(boards_);
    boards_->setCurrentIndex(l.line);
  }
  resultHead_->setText(Q(l.resultHead));
  secondHead_->setText(Q(l.secondHead));
  list_->setListing(l);
}

void THallWindow::LayoutComboBoxChange(int line) {
  const int board = hall_.BoardOfLine(line);
  // A line whose board is 0 leaves the table as it was.
  if (board != 0) GenerateList(board);
}

void THallWindow::PlayerNameChange(const QString& text) {
  // The table is rebuilt only when the store reports that the name changed an entry.
  if (hall_.PlayerNameChange(text.toStdString())) GenerateList(shownBoard());
}

void THallWindow::DeleteHighscoresClick() {
  const int board = shownBoard();
  if (board == 0) return;
  hall_.DeleteHighscoresClick(board);
  GenerateList(board);
}

void THallWindow::BitBtn2Click() {
  const int board = shownBoard();
  if (board == 0) return;
  // The board is kept for launched() and the dialog is accepted as with OK; only launched_ tells
  // the two apart.
  launched_ = board;
  accept();
}

}  // namespace tavoru
