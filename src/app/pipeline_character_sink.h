// The links' drain into the line intake.  The drain holds back while spot
// processing is inside a line, so that a line is never fed into the middle
// of another one's processing.  Window thread only.
#pragma once

#include "links/link_seams.h"
#include "spots/announcement_queue.h"
#include "spots/line_intake.h"
#include "spots/spot_processing.h"
#include "spots/traffic_log.h"

namespace brilox {

class PipelineCharacterSink final : public ReceivedCharacterSink {
 public:
  PipelineCharacterSink(LineIntake& intake, const SpotProcessing& processing,
                        AnnouncementQueue& announcements, TrafficLog& log)
      : m_intake(intake), m_processing(processing), m_announcements(announcements), m_log(log) {}

  bool busy() const override { return m_processing.busy(); }
  void TraiteCharRecu(int terminal, char ch, bool flush_request) override {
    if (flush_request) m_intake.SetFlushRequest(terminal);
    m_intake.TraiteCharRecu(terminal, ch);
  }
  // The alarms of a batch of lines wake the announcer once, and its log
  // records are checked against their files once.
  void DrainStarted() override {
    m_announcements.HoldWakes();
    m_log.StartBatch();
  }
  void DrainEnded() override {
    m_log.EndBatch();
    m_announcements.ReleaseWakes();
  }

 private:
  LineIntake& m_intake;
  const SpotProcessing& m_processing;
  AnnouncementQueue& m_announcements;
  TrafficLog& m_log;
};

}  // namespace brilox
