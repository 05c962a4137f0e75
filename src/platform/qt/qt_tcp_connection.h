// The TcpConnection on Qt Network (QTcpSocket).  Socket signals only note
// what happened; one delivery at the end of that turn of the event loop then
// reports it in a fixed order (connected, bytes, error, disconnected), so no
// event ever runs inside a call on the connection or inside a socket signal,
// even when Qt signals synchronously (a refused loopback connect, an abort).
// Window thread only; needs a running Qt event loop.
//
// Bytes that arrive within kBatchMs of the last delivery, with nothing sent
// since, wait for the rest of that time and are handed over together: a node
// sending line after line then costs the window thread one turn of its event
// loop per batch instead of one per line, for a delay the operator cannot
// see.  A quiet link's first bytes, and the answer to anything sent, go at
// once.  While a batch gathers, the socket's receive low-water mark is raised
// so that the kernel does not wake the window thread for each line: only the
// batch timer, a large burst, the peer's close or an error end the wait.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <cstdint>
#include <memory>

#include "platform/qt/end_of_turn_call.h"
#include "platform/tcp_connection.h"

class QTcpSocket;

namespace brilox {

class QtTcpConnection final : public TcpConnection {
 public:
  // A close that still has output queued waits for it to be written; a peer
  // that takes nothing for this long is cut off, so a dead node cannot keep
  // the link "connected" for the whole TCP retry time.
  static constexpr int kDefaultCloseGraceMs = 5000;
  // Each batch costs the window thread a wake, a read, a scroll of the
  // grid and its paint whatever the number of lines in it: at a skimmer's
  // 100 lines a second that fixed cost was most of the program's, about
  // 0.06 % of a core per batch a second.  Only lines that follow others wait
  // (a quiet link's first bytes and the answer to anything sent go at once),
  // and a spot or its alarm 150 ms late has nothing to be seen late against:
  // the cluster network's own delay is seconds.  The grid still moves about
  // 7 times a second.
  static constexpr int kBatchMs = 150;

  explicit QtTcpConnection(int close_grace_ms = kDefaultCloseGraceMs);
  ~QtTcpConnection() override;
  QtTcpConnection(const QtTcpConnection&) = delete;
  QtTcpConnection& operator=(const QtTcpConnection&) = delete;

  void SetEvents(TcpConnectionEvents* events) override { m_events = events; }
  Status Open(const std::string& host, const std::string& port) override;
  void Close() override;
  TcpState state() const override { return m_state; }
  std::size_t OutputRoom() const override;
  Status Send(std::string_view bytes) override;
  void SetReceivePaused(bool paused) override;

 private:
  void DropSocket();
  void NoteOutputQueue() const;
  // `may_wait`: bytes that may join the batch of the last delivery.
  void ScheduleDelivery(bool may_wait = false);
  // Raises or lowers the socket's receive low-water mark (see above).
  void GatherInKernel(bool gather);
  bool KernelHoldsBytes() const;
  void Deliver();
  bool DeliverBytes(std::uint64_t generation);

  QObject m_context;  // receives the socket's signals and the close grace
  std::unique_ptr<QTcpSocket> m_socket;
  TcpConnectionEvents* m_events = nullptr;
  TcpState m_state = TcpState::kClosed;
  std::uint64_t m_generation = 0;  // grows with every Open
  bool m_paused = false;
  EndOfTurnCall m_delivery{[this] { Deliver(); }};
  QTimer m_batchTimer;
  QElapsedTimer m_sinceDelivery;
  bool m_sentSinceDelivery = false;
  bool m_gathering = false;  // low-water mark raised
  bool m_connectedPending = false;
  bool m_disconnectPending = false;
  Status m_errorPending;
  mutable bool m_outputHeld = false;  // full queue: room reopens at the resume mark
  const int m_closeGraceMs;
};

class QtTcpConnectionFactory final : public TcpConnectionFactory {
 public:
  std::unique_ptr<TcpConnection> CreateConnection() override { return std::make_unique<QtTcpConnection>(); }
};

}  // namespace brilox
