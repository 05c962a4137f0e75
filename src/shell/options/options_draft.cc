#include "shell/options/options_draft.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "shell/options/colour_list.h"
#include "shell/own_station.h"
#include "shell/settings/settings_encoding.h"
#include "shell/settings/settings_ranges.h"

namespace brilox {
namespace {

constexpr int kSmallestFont = 1, kLargestDatabaseFont = 10;

std::string TrimRight(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::vector<std::string> Rows(const std::vector<CallEntry>& entries, int rows) {
  std::vector<std::string> out(static_cast<std::size_t>(rows));
  for (std::size_t i = 0; i < entries.size() && i < out.size(); ++i) out[i] = TrimRight(entries[i].call);
  return out;
}

std::vector<PairRow> PairRows(const std::vector<CallPairEntry>& entries) {
  std::vector<PairRow> out(kListGridRows);
  for (std::size_t i = 0; i < entries.size() && i < out.size(); ++i)
    out[i] = {TrimRight(entries[i].call), TrimRight(entries[i].second)};
  return out;
}

int WindowLines(int lines) {
  return std::clamp(lines / kWindowLinesStep * kWindowLinesStep, kMinWindowLines, kMaxWindowLines);
}

std::string Cut(const std::string& text, std::size_t length) { return text.substr(0, length); }

AnnouncementKind AnnouncementOf(const Settings& s) {
  if (s.Speech.voice) return AnnouncementKind::kSpeech;
  if (s.KeyingWAV != 0) return AnnouncementKind::kRecordedMorse;
  if (s.Keying.morse) return AnnouncementKind::kMorseTones;
  return AnnouncementKind::kNone;
}

void ClampDraft(Settings& v) {
  v.MaxLineLength = std::clamp(v.MaxLineLength, kMinMaxLineLength, kMaxMaxLineLength);
  v.PrLen = std::clamp(v.PrLen, kMinPrLen, kMaxPrLen);
  for (int* lines : {&v.MaxLines.terminal, &v.MaxLines.dx, &v.MaxLines.alarm, &v.MaxLines.lotw})
    *lines = WindowLines(*lines);
  v.LOTWMaxAge = std::clamp(v.LOTWMaxAge, kMinLotwAgeMonths, kMaxLotwAgeMonths);
  v.LOTWAlarmMode = std::clamp(v.LOTWAlarmMode, 0, 2);
  v.ScriptRXtimer = std::clamp(v.ScriptRXtimer, kMinScriptSeconds, kMaxScriptSeconds);
  v.MaxInactivity = std::clamp(v.MaxInactivity, kMinInactivityMinutes, kMaxInactivityMinutes);
  for (std::size_t i = 0; i < v.IOTALast.size(); ++i)
    v.IOTALast[i] = std::clamp(v.IOTALast[i], kIotaLowest[i], kIotaHighest[i]);
  v.Keying.speed_step = std::clamp(v.Keying.speed_step, 0, kMaxSpeedStep);
  v.Keying.pitch_step = std::clamp(v.Keying.pitch_step, 0, kMaxPitchStep);
  v.Interface = std::clamp(v.Interface, 0, 2);
  v.FontRX.size = std::clamp(v.FontRX.size, kSmallestFont, kMaxFontSize);
  v.FontTX.size = std::clamp(v.FontTX.size, kSmallestFont, kMaxFontSize);
  v.FontDB.size = std::clamp(v.FontDB.size, kSmallestFont, kLargestDatabaseFont);
}

}  // namespace

std::string FormatCoordinate(double degrees) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4f", std::fabs(degrees));
  return text;
}

OptionsDraft FillOptionsDraft(const Settings& settings) {
  OptionsDraft d;
  d.values = settings;
  ClampDraft(d.values);
  const Settings& v = d.values;

  d.latitude = FormatCoordinate(v.MyLat);
  d.longitude = FormatCoordinate(v.MyLong);
  d.south = v.MyLat < 0;
  d.west = v.MyLong < 0;
  d.locator = LocatorOf({v.MyLat, v.MyLong});

  d.start_mode_position = ListPositionFromStartMode(v.StartMode);
  d.alarm_level_position = ListPositionFromAlarmLevel(v.AlarmLevel);
  d.reject_old_spots = v.DeltaTime > 0;
  d.old_spot_minutes =
      v.DeltaTime > 0 ? std::clamp(v.DeltaTime, kMinOldSpotMinutes, kMaxOldSpotMinutes) : kSwitchedOffShows;
  d.no_repeated_alarms = v.DeltaTimeRptAlarms > 0;
  d.repeat_minutes = v.DeltaTimeRptAlarms > 0
                         ? std::clamp(v.DeltaTimeRptAlarms, kMinRepeatMinutes, kMaxRepeatMinutes)
                         : kSwitchedOffShows;
  d.no_initial_beeps = v.InitialBeep == 0;
  d.silence_start = EncodeSilenceMinutes(v.StartSilence);
  d.silence_stop = EncodeSilenceMinutes(v.StopSilence);
  d.announcement = AnnouncementOf(v);

  d.seek_call = Rows(v.SeekCall, kListGridRows);
  d.call_no_alarms = Rows(v.CallNoAlarms, kListGridRows);
  d.bad_spotter = Rows(v.BadSpotter, kListGridRows);
  d.bad_word = Rows(v.BadWord, kListGridRows);
  d.more_lotw = Rows(v.MoreLotw, kListGridRows);
  d.my_lotw_calls = Rows(v.MyLOTWCalls, kMyLotwCallRows);
  d.dxcc_link = PairRows(v.DXCClink);
  d.iota_link = PairRows(v.IOTAlink);
  for (std::size_t i = 0; i < d.chat_groups.size() && i < v.ChatGroups.size(); ++i)
    d.chat_groups[i] = v.ChatGroups[i];
  d.remembered_background = SpotLineBackgrounds(v.Col);
  return d;
}

void CopyDraftInto(const OptionsDraft& d, Settings& s) {
  const Settings& v = d.values;
  // General.
  s.Echo = v.Echo;
  s.WarningOnExit = v.WarningOnExit;
  s.AlwaysOnTop = v.AlwaysOnTop;
  s.MaxLineLength = v.MaxLineLength;
  s.PrLen = v.PrLen;
  s.StartMode = StartModeFromListPosition(d.start_mode_position);
  s.Language = v.Language;
  s.Password = Cut(v.Password, kTextLength);
  s.Password2 = Cut(v.Password2, kTextLength);
  s.MaxLines = v.MaxLines;
  s.DisplayLocalTime = v.DisplayLocalTime;
  // Local: the caller has put the checked coordinates into the draft's values.
  SetMyCall(s, v.MyCall);
  SetMyPosition(s, v.MyLat, v.MyLong);
  // DXCC.
  s.DXCC = v.DXCC;
  s.Beep = v.Beep;
  s.RejectModes = v.RejectModes;
  s.RejectBandsHF = v.RejectBandsHF;
  s.RejectBandsVHF = v.RejectBandsVHF;
  s.NoBeepModes = v.NoBeepModes;
  s.NoBeepBandsHF = v.NoBeepBandsHF;
  s.NoBeepBandsVHF = v.NoBeepBandsVHF;
  // LoTW and LoTW (2).
  s.LOTW = v.LOTW;
  s.LOTWMaxAge = v.LOTWMaxAge;
  s.LOTWAlarmMode = v.LOTWAlarmMode;
  s.LOTWDn = v.LOTWDn;
  s.LOTWDnLast = v.LOTWDnLast;
  s.LOTWUsername = Cut(v.LOTWUsername, kTextLength);
  s.LOTWPwd = Cut(v.LOTWPwd, kTextLength);
  s.LOTWDnDir = Cut(v.LOTWDnDir, kTextLength);
  // IOTA.
  s.IOTA = v.IOTA;
  s.IOTALast = v.IOTALast;
  // Spots and Filters.
  s.WantedSpots = v.WantedSpots;
  s.WantedSpotsAlarm = v.WantedSpotsAlarm;
  s.Disk = v.Disk;
  s.ShowDxReplies = v.ShowDxReplies;
  s.DeltaTime = d.reject_old_spots ? d.old_spot_minutes : 0;
  s.RejectSelfSpots = v.RejectSelfSpots;
  s.RTTYnoQRG = v.RTTYnoQRG;
  s.RejectFromZone = v.RejectFromZone;
  // Sound.
  s.Sound = v.Sound;
  s.NoNightSound = v.NoNightSound;
  s.StartSilence = DecodeSilenceMinutes(d.silence_start);
  s.StopSilence = DecodeSilenceMinutes(d.silence_stop);
  s.AlarmLevel = AlarmLevelFromListPosition(d.alarm_level_position);
  s.InitialBeep = d.no_initial_beeps ? 0 : 1;
  s.DeltaTimeRptAlarms = d.no_repeated_alarms ? d.repeat_minutes : 0;
  // Spelling.
  s.Keying = v.Keying;
  s.Keying.morse = d.announcement == AnnouncementKind::kMorseTones;
  s.KeyingWAV = d.announcement == AnnouncementKind::kRecordedMorse ? 1 : 0;
  s.Speech = v.Speech;
  s.Speech.voice = d.announcement == AnnouncementKind::kSpeech;
  s.LanguageWAV = v.LanguageWAV;
  // Terminals, Scripts, TNC, Commands.
  s.Interface = v.Interface;
  s.COMPortNr = v.COMPortNr;
  s.COMPortDevice = Cut(v.COMPortDevice, kTextLength);
  s.COMPortSettings = v.COMPortSettings;
  s.AGWHost = Cut(v.AGWHost, kTextLength);
  s.AGWPort = v.AGWPort;
  s.ScriptRXtimer = v.ScriptRXtimer;
  s.MaxInactivity = v.MaxInactivity;
  s.AutoReconnect = v.AutoReconnect;
  s.TNCINI = Cut(v.TNCINI, kTextLength);
  s.TNCEXI = Cut(v.TNCEXI, kTextLength);
  for (std::size_t i = 0; i < s.Shortcut.size(); ++i) s.Shortcut[i] = Cut(v.Shortcut[i], kShortcutLength);
  s.QuickConnect = Cut(v.QuickConnect, kShortcutLength);
  // "Run automatically at program start" is greyed out without a quick
  // connect; a box that cannot be unchecked must not start anything.
  s.AutoConnect = v.AutoConnect && !s.QuickConnect.empty();
  // Colors and Fonts.
  s.Col = v.Col;
  s.FontRX = v.FontRX;
  s.FontTX = v.FontTX;
  s.FontDB = v.FontDB;
  // CAT.
  s.Cat1 = v.Cat1;
  s.Cat2 = v.Cat2;
  s.CATmodeRTTY = v.CATmodeRTTY;
  s.CATmodeDigi = v.CATmodeDigi;
  // Downloads.
  s.InetCountryURL = Cut(v.InetCountryURL, kTextLength);
  s.InetIotaURL = Cut(v.InetIotaURL, kTextLength);
  s.InetTelnetURL = Cut(v.InetTelnetURL, kTextLength);
  s.InetLotwUsersURL = Cut(v.InetLotwUsersURL, kTextLength);
  s.InetLotwReportURL = Cut(v.InetLotwReportURL, kTextLength);
  // Spot sharing.
  s.SpotServerOn = v.SpotServerOn;
  s.SpotServerAddress = Cut(v.SpotServerAddress, kTextLength);
  s.SpotServerPort = v.SpotServerPort;
  s.SpotFeedOn = v.SpotFeedOn;
  s.SpotFeedAddress = Cut(v.SpotFeedAddress, kTextLength);
  s.SpotFeedPort = v.SpotFeedPort;
}

}  // namespace brilox
