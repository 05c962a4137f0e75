#include "spots/ui/log_search_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "core/language_text_ids.h"
#include "spots/log_search_print.h"
#include "spots/log_viewer_actions.h"
#include "spots/ui/list_window_style.h"

namespace brilox {
namespace {

// One slice of the search takes about this long before the window draws.
constexpr int kSliceMilliseconds = 30;

std::string Text(const QLineEdit* field) { return field->text().toUpper().toLatin1().toStdString(); }

QLineEdit* UpperField(int length, QWidget* parent) {
  auto* field = new QLineEdit(parent);
  field->setMaxLength(length);
  QObject::connect(field, &QLineEdit::textEdited, field, [field](const QString& text) {
    const int at = field->cursorPosition();
    field->setText(text.toUpper());
    field->setCursorPosition(at);
  });
  return field;
}

std::string SearchName(SearchKind kind) {
  switch (kind) {
    case SearchKind::kDx:
      return "DX";
    case SearchKind::kAnnouncement:
      return "ANN";
    case SearchKind::kChat:
      return "CHAT";
    case SearchKind::kTalk:
      return "TALK";
  }
  return "DX";
}

}  // namespace

SearchResultWindow::SearchResultWindow(SearchKind kind, const Settings& settings, const LanguageTextTable& texts,
                                       PrintDocumentAction print, QWidget* parent)
    : QDialog(parent), m_kind(kind), m_texts(texts), m_printAction(std::move(print)) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(Latin1(texts.Get(kTextSearchResultTitle)));
  const QFont font = ListFont(settings.FontDB);
  auto* header = new QLabel(Latin1(LogViewerHeader(LogOfSearch(kind), texts)), this);
  header->setFont(font);
  m_list = new QListWidget(this);
  m_list->setFont(font);
  m_list->setUniformItemSizes(true);
  QPalette colours = m_list->palette();
  colours.setColor(QPalette::Base, SettingColour(settings.Col.ColBkSearchRes));
  colours.setColor(QPalette::Text, SettingColour(settings.Col.ColSearchRes));
  m_list->setPalette(colours);
  const QFontMetrics metrics(font);
  const bool dx = kind == SearchKind::kDx;
  m_list->setHorizontalScrollBarPolicy(dx ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
  m_list->setMinimumSize(metrics.horizontalAdvance(QString(80, QLatin1Char('X'))) + 24, dx ? 444 : 462);

  m_sort = new QComboBox(this);
  for (LanguageTextId id : {kTextFrequency, kTextDxCall, kTextDate}) m_sort->addItem(Latin1(texts.Get(id)));
  m_sort->addItem(QStringLiteral("UTC"));
  for (LanguageTextId id : {kTextComment, kTextLogger}) m_sort->addItem(Latin1(texts.Get(id)));
  m_sort->setCurrentIndex(-1);
  connect(m_sort, &QComboBox::activated, this, [this](int index) { SortBy(static_cast<DxSortKey>(index)); });
  auto* sort_label = new QLabel(Latin1(texts.Get(kTextSortBy)), this);
  sort_label->setVisible(dx);
  m_sort->setVisible(dx);

  m_status = new QLabel(this);
  m_print = new QPushButton(Latin1(texts.Get(kTextPrint)), this);
  m_print->setEnabled(static_cast<bool>(m_printAction));
  connect(m_print, &QPushButton::clicked, this, [this] {
    if (m_printAction) m_printAction(Document());
  });
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  connect(ok, &QPushButton::clicked, this, &QDialog::close);

  auto* bottom = new QHBoxLayout;
  bottom->addWidget(sort_label);
  bottom->addWidget(m_sort);
  bottom->addWidget(m_status, 1);
  bottom->addWidget(m_print);
  bottom->addWidget(ok);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(header);
  layout->addWidget(m_list);
  layout->addLayout(bottom);
}

void SearchResultWindow::AddRows(const std::vector<std::string>& rows, std::size_t from) {
  for (std::size_t i = from; i < rows.size(); ++i) {
    m_rows.push_back(rows[i]);
    m_list->addItem(Latin1(rows[i]));
  }
}

void SearchResultWindow::SetStatus(const std::string& text) { m_status->setText(Latin1(text)); }

void SearchResultWindow::SortBy(DxSortKey key) {
  if (m_kind != SearchKind::kDx) return;
  SortDxResults(m_rows, key);
  ShowRows();
}

void SearchResultWindow::ShowRows() {
  m_list->clear();
  for (const std::string& row : m_rows) m_list->addItem(Latin1(row));
}

PrintDocument SearchResultWindow::Document() const {
  return SearchResultDocument(m_texts.Get(kTextSearchResultTitle) + " - " + SearchName(m_kind),
                              LogViewerHeader(LogOfSearch(m_kind), m_texts), m_rows);
}

LogSearchWindow::LogSearchWindow(SearchKind kind, TrafficLog& log, const Settings& settings,
                                 const LanguageTextTable& texts, MessageBox& messages, PrintDocumentAction print,
                                 QWidget* parent)
    : QDialog(parent),
      m_kind(kind),
      m_log(log),
      m_settings(settings),
      m_texts(texts),
      m_messages(messages),
      m_printAction(std::move(print)) {
  setAttribute(Qt::WA_DeleteOnClose);
  QString title = Latin1(texts.Get(kTextSearchDxLogTitle));
  title.replace(QStringLiteral("DX"), QString::fromStdString(SearchName(kind)));
  setWindowTitle(title);
  const auto text = [&texts](LanguageTextId id) { return Latin1(texts.Get(id)); };

  m_useCall = new QCheckBox(text(kTextDxCall), this);
  m_call = UpperField(15, this);
  m_useBand = new QCheckBox(text(kTextBand), this);
  m_band = new QComboBox(this);
  for (const std::string& band : SearchBandChoices()) m_band->addItem(QString::fromStdString(band));
  m_band->setCurrentText(QStringLiteral("14"));
  m_useRemark = new QCheckBox(text(kTextRemark), this);
  m_remark = UpperField(30, this);
  m_useLogger = new QCheckBox(text(kTextLogger), this);
  m_logger = UpperField(15, this);
  m_useGroup = new QCheckBox(text(kTextGroup), this);
  m_group = UpperField(10, this);
  // Typing into a field switches its criterion on.
  // (Named copies: clang before 16 cannot capture a structured binding.)
  for (const auto& pair : {std::pair{m_useCall, m_call}, std::pair{m_useRemark, m_remark},
                           std::pair{m_useLogger, m_logger}, std::pair{m_useGroup, m_group}}) {
    QCheckBox* check = pair.first;
    connect(pair.second, &QLineEdit::textEdited, check, [check] { check->setChecked(true); });
  }

  auto* grid = new QGridLayout;
  int row = 0;
  const auto add = [&](QCheckBox* check, QWidget* field, bool shown) {
    check->setVisible(shown);
    field->setVisible(shown);
    if (!shown) return;
    grid->addWidget(check, row, 0);
    grid->addWidget(field, row, 1);
    ++row;
  };
  add(m_useCall, m_call, kind == SearchKind::kDx);
  add(m_useBand, m_band, kind == SearchKind::kDx);
  add(m_useGroup, m_group, kind == SearchKind::kChat);
  add(m_useRemark, m_remark, true);
  add(m_useLogger, m_logger, true);

  m_go = new QPushButton(text(kTextSearch), this);
  m_go->setDefault(true);
  m_cancel = new QPushButton(text(kTextCancel), this);
  connect(m_go, &QPushButton::clicked, this, &LogSearchWindow::Go);
  connect(m_cancel, &QPushButton::clicked, this, &LogSearchWindow::CancelSearch);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(m_go);
  buttons->addWidget(m_cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addLayout(buttons);

  m_slices.setInterval(0);
  connect(&m_slices, &QTimer::timeout, this, &LogSearchWindow::RunSlice);
}

LogSearchWindow::~LogSearchWindow() = default;

bool LogSearchWindow::CanSearch(SearchKind kind, TrafficLog& log, MessageBox& messages,
                                const LanguageTextTable& texts) {
  const LogCategory category = LogOfSearch(kind);
  Result<std::uint64_t> count = log.RecordCount(category);
  if (!count.ok()) {
    (void)messages.Show(MessageKind::kError, texts.Get(kTextErrorCaption),
                        texts.Get(kTextLogOpenFailed) + ": " + std::string(LayoutOf(category).file_name),
                        MessageButtons::kOk);
    return false;
  }
  if (*count == 0) {
    (void)messages.Show(MessageKind::kInformation, texts.Get(kTextInformationCaption), texts.Get(kTextLogEmpty),
                        MessageButtons::kOk);
    return false;
  }
  return true;
}

SearchCriteria LogSearchWindow::Criteria() const {
  SearchCriteria criteria;
  criteria.use_call = m_kind == SearchKind::kDx && m_useCall->isChecked();
  criteria.call = Text(m_call);
  criteria.use_band = m_kind == SearchKind::kDx && m_useBand->isChecked();
  criteria.band = m_band->currentText().toStdString();
  criteria.use_remark = m_useRemark->isChecked();
  criteria.remark = Text(m_remark);
  criteria.use_logger = m_useLogger->isChecked();
  criteria.logger = Text(m_logger);
  criteria.use_group = m_kind == SearchKind::kChat && m_useGroup->isChecked();
  criteria.group = Text(m_group);
  return criteria;
}

void LogSearchWindow::Go() {
  if (searching()) return;
  Result<RecordMatcher> matcher = RecordMatcher::Make(m_kind, Criteria());
  if (!matcher.ok()) {
    (void)m_messages.Show(MessageKind::kError, m_texts.Get(kTextErrorCaption), m_texts.Get(kTextUnknownBand),
                          MessageButtons::kOk);
    return;
  }
  if (matcher->empty()) {
    close();
    return;
  }
  m_search = std::make_unique<LogSearch>(m_log, m_kind, std::move(*matcher));
  m_shown = 0;
  if (!m_search->Start().ok()) {
    (void)CanSearch(m_kind, m_log, m_messages, m_texts);
    m_search.reset();
    return;
  }
  m_go->setEnabled(false);
  m_slices.start();
}

void LogSearchWindow::RunSlice() {
  QElapsedTimer elapsed;
  elapsed.start();
  bool failed = false;
  while (!m_search->done() && elapsed.elapsed() < kSliceMilliseconds) {
    if (!m_search->NextBlock().ok()) {
      failed = true;
      break;
    }
  }
  const std::vector<std::string>& matches = m_search->matches();
  if (matches.size() > m_shown) {
    if (m_results == nullptr) {
      // The first match opens the result window.
      m_results = new SearchResultWindow(m_kind, m_settings, m_texts, m_printAction, parentWidget());
      m_results->show();
    }
    m_results->AddRows(matches, m_shown);
    m_shown = matches.size();
  }
  if (m_results != nullptr) m_results->SetStatus(m_search->StatusText());
  if (failed || m_search->done()) Finish();
}

void LogSearchWindow::Finish() {
  m_slices.stop();
  const bool nothing = m_search->matches().empty() && !m_search->cancelled();
  m_search->Cancel();
  if (nothing) {
    (void)m_messages.Show(MessageKind::kInformation, m_texts.Get(kTextInformationCaption),
                          m_texts.Get(kTextNothingFound), MessageButtons::kOk);
  }
  emit searchEnded();
  close();
}

void LogSearchWindow::CancelSearch() {
  if (searching()) {
    m_search->Cancel();
    Finish();
    return;
  }
  close();
}

}  // namespace brilox
