// The telnet directory window (FormTelnet): the node grid with its
// Insert, Delete, Append, Sort, Save, Connect and Close buttons, a status
// bar (connection state; entry count), and the pie chart of the nodes'
// software.  A thin view: the rows live in TelnetDirectory, the connect
// steps in DirectoryConnector, the file operations in the hooks.
// Window thread only.
#pragma once

#include <QDialog>
#include <functional>

#include "links/link_seams.h"
#include "links/telnet_directory.h"
#include "links/telnet_directory_connect.h"
#include "platform/message_box.h"

class QChartView;
class QLabel;
class QPushButton;
class QTableView;

namespace brilox {

class TelnetDirectoryModel;

struct TelnetDirectoryWindowHooks {
  // The terminal the main window shows, or showed last (1 to 4).
  std::function<int()> current_terminal;
  // Save writes the file; Reload reads it again, dropping the changes.
  std::function<Status()> save;
  std::function<void()> reload;
  // After Close: the input goes back to terminal 1's command line.
  std::function<void()> closed;
};

class TelnetDirectoryWindow final : public QDialog {
  Q_OBJECT

 public:
  TelnetDirectoryWindow(TelnetDirectory& directory, DirectoryConnector& connector, const LanguageTexts& texts,
                        MessageBox& messages, TelnetDirectoryWindowHooks hooks, QWidget* parent = nullptr);
  ~TelnetDirectoryWindow() override;

  // The links' reports while the window exists.
  void ShowConnectionStatus(const QString& text);
  void SetConnectCaption(DirectoryButtonState state, const QString& caption);
  // The directory was loaded again from outside (start-up, a download).
  void Refresh();
  // First visible and selected row (TelnetTopRow, TelnetRow), 1-based.
  void PlaceRows(int top_row, int selected_row);
  int top_row() const;
  int selected_row() const;

  TelnetDirectoryModel& model() { return *m_model; }
  QTableView& grid() { return *m_grid; }
  QChartView& chart() { return *m_chart; }
  QPushButton& connect_button() { return *m_connectButton; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildChart();
  void UpdateCount();
  void UpdateConnectButton();
  int CurrentRow() const;
  void ConnectClick();
  void DeleteClick();
  void SaveClick();

  TelnetDirectory& m_directory;
  DirectoryConnector& m_connector;
  const LanguageTexts& m_texts;
  MessageBox& m_messages;
  TelnetDirectoryWindowHooks m_hooks;
  TelnetDirectoryModel* m_model = nullptr;
  QTableView* m_grid = nullptr;
  QChartView* m_chart = nullptr;
  QLabel* m_statusPanel = nullptr;
  QLabel* m_countPanel = nullptr;
  QPushButton* m_connectButton = nullptr;
};

}  // namespace brilox
