// The options dialog, the settings export and import of the windowed
// program, and what a stored change sets in motion at once: terminal 1's
// link restarted, the transceivers' ports reopened, the announcer and its
// sound bank renewed, the windows given their new colours, fonts and limits.
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

#include "app/program_wiring.h"
#include "core/language_text_ids.h"
#include "shell/language_file.h"
#include "shell/options/port_choices.h"
#include "shell/options/settings_transfer.h"
#include "shell/options/voice_list.h"
#include "shell/settings/load_settings.h"
#include "shell/settings/settings_lists.h"
#include "shell/ui/options/options_window.h"

namespace brilox {
namespace {

std::string TrimRight(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace

std::vector<std::string> ProgramWiring::CountryPrefixes() const {
  std::vector<std::string> prefixes;
  for (const CountryEntry& entry : m_countries.entries()) {
    std::string prefix = TrimRight(entry.main_prefix);
    if (!prefix.empty()) prefixes.push_back(std::move(prefix));
  }
  return prefixes;
}

OptionsDialogModel& ProgramWiring::OptionsModel() {
  if (!m_options) {
    m_options = std::make_unique<OptionsDialogModel>(OptionsServices{
        m_settings, m_userStore, m_services.messages, m_linkTexts, [this] { return CountryPrefixes(); },
        [this](const Settings& page) {
          // The Test button hears the page as it stands, until the dialog closes.
          Settings trial = page;
          trial.Announcement = ChooseAnnouncement(trial, m_services.fs, m_places.program_folder);
          m_announcer->ApplySettings(trial);
          m_announcer->ReloadSoundBank();
          m_announcements.Add(SpellingTest(trial));
        }});
  }
  return *m_options;
}

void ProgramWiring::OpenOptions(std::optional<OptionsPage> page, std::function<void()> closed) {
  if (m_optionsWindow) {
    if (page) m_optionsWindow->ShowPage(*page);
    if (closed) QObject::connect(m_optionsWindow, &QDialog::finished, m_window.get(), std::move(closed));
    m_optionsWindow->raise();
    return;
  }
  OptionsDialogModel& model = OptionsModel();
  model.Open();
  if (page) model.last_page = *page;
  OptionsWindowInputs inputs;
  inputs.ports = PortChoices(m_serialLister.ListPorts(),
                             std::max({m_settings.COMPortNr, m_settings.Cat1.port, m_settings.Cat2.port}));
  inputs.languages = BuildLanguageList(m_services.fs, m_places.program_folder, m_settings.Language);
  inputs.voices = BuildVoiceList(SoundFolderNames(m_services.fs, m_places.program_folder),
                                 m_settings.LanguageWAV, m_linkTexts);
  inputs.recorded_morse_available = m_services.fs.IsDirectory(m_places.program_folder + "/sounds/cw");
  inputs.speech_available = m_services.fs.IsDirectory(m_places.program_folder + "/sounds");
  inputs.lotw_user_list_missing = m_lotwUsers.count() == 0;
  inputs.country_prefixes = CountryPrefixes();
  auto* window = new OptionsWindow(model, m_linkTexts, std::move(inputs), m_window.get());
  window->setAttribute(Qt::WA_DeleteOnClose);
  // Modal without a nested event loop: the answer comes through `stored`.
  window->setWindowModality(Qt::ApplicationModal);
  window->stored = [this](const OptionsChanges& changes) { ApplyOptionsChanges(changes); };
  // Whatever the Test button tried, later alarms sound as stored.
  QObject::connect(window, &QDialog::finished, m_window.get(), [this] {
    m_announcer->ApplySettings(m_settings);
    m_announcer->ReloadSoundBank();
  });
  if (closed) QObject::connect(window, &QDialog::finished, m_window.get(), std::move(closed));
  m_optionsWindow = window;
  window->show();
}

void ProgramWiring::ApplyOptionsChanges(const OptionsChanges& changes) {
  m_settings.Announcement = ChooseAnnouncement(m_settings, m_services.fs, m_places.program_folder);
  m_windows.ApplySettings(m_settings);
  m_intake->ApplySettings(m_settings);
  m_window->ApplyColoursAndFonts();
  m_window->SetQuickConnectHint(m_settings.QuickConnect.empty() ? m_linkTexts.Text(kTextQuickConnect)
                                                                : m_settings.QuickConnect);
  m_announcer->ApplySettings(m_settings);
  // The toolbar's Sound button and the Tools menu's item show the page's Active box.
  m_window->soundButton()->setChecked(m_settings.Sound != 0);
  m_window->soundItem()->setChecked(m_settings.Sound != 0);
  if (changes.sound_bank) m_announcer->ReloadSoundBank();
  if (changes.reconnect) m_supervisor->ApplyAutoReconnect();
  if (changes.terminal1_link) {
    m_radio->StopTerminal1();
    m_radio->StartTerminal1();
  }
  if (changes.cat_ports) {
    m_cat->CloseAll();
    m_cat->ConfigurePorts();
  }
  if (changes.always_on_top) ApplyAlwaysOnTop();
  if (changes.spot_sharing) ApplySpotSharing();
  if (changes.language) {
    // A file that cannot be read keeps the texts in use.
    Result<LoadedLanguage> loaded =
        LoadLanguageFile(m_services.fs, m_places.program_folder, m_settings.Language, m_services.messages);
    if (loaded.ok()) {
      m_texts = std::move(loaded->texts);
      m_window->ApplyLanguageTexts();
    }
  }
  if (!changes.stored.ok()) {
    (void)m_services.messages.Show(MessageKind::kError, m_texts.Get(kTextErrorCaption),
                                   changes.stored.ToString(), MessageButtons::kOk);
  }
}

void ProgramWiring::ApplyAlwaysOnTop() {
  // A new window flag hides the window until it is shown again.
  const bool shown = m_window->isVisible();
  m_window->setWindowFlag(Qt::WindowStaysOnTopHint, m_settings.AlwaysOnTop);
  if (shown) m_window->show();
}

void ProgramWiring::ExportSettings() {
  ExportUserSettings({m_userStore, m_services.fs, m_services.dialogs, m_services.messages, m_linkTexts,
                      m_window->parts().last_folder});
}

void ProgramWiring::ImportSettings() {
  if (!ImportUserSettings({m_userStore, m_services.fs, m_services.dialogs, m_services.messages, m_linkTexts,
                           m_window->parts().last_folder})) {
    return;
  }
  ReloadSettings();
  (void)m_services.messages.Show(MessageKind::kInformation, m_texts.Get(kTextInformationCaption),
                                 m_texts.Get(kTextDone), MessageButtons::kOk);
}

void ProgramWiring::ReloadSettings() {
  SettingsEnvironment environment{m_services.fs, m_places.program_folder, m_places.locale};
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    environment.screen_width = screen->availableGeometry().width();
    environment.screen_height = screen->availableGeometry().height();
  }
  environment.window_width = m_window->width();
  environment.window_height = m_window->height();
  const Settings before = m_settings;
  // The record is filled either way; a flush failure only means defaults were not written.
  (void)LoadSettings(m_settings, m_userStore, nullptr, environment);
  LoadListSettings(m_settings, m_userStore);
  OptionsChanges changes;
  changes.terminal1_link = before.Interface != m_settings.Interface ||
                           before.COMPortNr != m_settings.COMPortNr ||
                           before.COMPortSettings != m_settings.COMPortSettings ||
                           before.COMPortDevice != m_settings.COMPortDevice ||
                           before.AGWHost != m_settings.AGWHost || before.AGWPort != m_settings.AGWPort;
  changes.cat_ports = before.Cat1 != m_settings.Cat1 || before.Cat2 != m_settings.Cat2;
  changes.sound_bank = true;
  changes.reconnect = true;
  changes.language = before.Language != m_settings.Language;
  changes.always_on_top = before.AlwaysOnTop != m_settings.AlwaysOnTop;
  changes.spot_sharing = true;
  ApplyOptionsChanges(changes);
}

}  // namespace brilox
