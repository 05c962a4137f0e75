#include "platform/qt/qt_http_client.h"

#include <QDateTime>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslError>
#include <QTimer>
#include <QUrl>

namespace brilox {
namespace {

constexpr qint64 kReadBlock = 64 * 1024;

// Errors after which the server's reply (404, 500, ...) is there to be read.
bool IsServerAnswer(QNetworkReply::NetworkError error) {
  return (error >= QNetworkReply::ContentAccessDenied && error <= QNetworkReply::UnknownContentError) ||
         (error >= QNetworkReply::ProtocolUnknownError && error <= QNetworkReply::ProtocolFailure) ||
         (error >= QNetworkReply::InternalServerError && error <= QNetworkReply::UnknownServerError);
}

void Fail(HttpReply& reply, HttpFailure failure, const QString& why) {
  reply.failure = failure;
  reply.error = why.toStdString();
}

}  // namespace

QtHttpClient::QtHttpClient(std::string extra_authority_pem)
    : m_extraAuthorityPem(std::move(extra_authority_pem)) {
  // The system's proxy configuration (on Linux the usual proxy variables).
  QNetworkProxyFactory::setUseSystemConfiguration(true);
}

HttpReply QtHttpClient::Get(const HttpRequest& request, const HttpBodySink& body) {
  HttpReply out;
  const QUrl url(QString::fromStdString(request.url), QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  if (!url.isValid() || url.host().isEmpty() || (scheme != "http" && scheme != "https")) {
    Fail(out, HttpFailure::kOpen, QStringLiteral("not an HTTP or HTTPS address"));
    return out;
  }

  QNetworkRequest get(url);
  get.setHeader(QNetworkRequest::UserAgentHeader, QString::fromStdString(request.agent));
  get.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
  get.setMaximumRedirectsAllowed(10);
  get.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
  get.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
  get.setTransferTimeout(request.timeout_ms);
  if (request.if_modified_since > 0) {
    get.setHeader(QNetworkRequest::IfModifiedSinceHeader,
                  QDateTime::fromSecsSinceEpoch(request.if_modified_since, Qt::UTC));
  }
  if (!request.if_none_match.empty())
    get.setRawHeader("If-None-Match", QByteArray::fromStdString(request.if_none_match));
  if (!m_extraAuthorityPem.empty()) {
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.addCaCertificates(
        QSslCertificate::fromData(QByteArray::fromStdString(m_extraAuthorityPem), QSsl::Pem));
    get.setSslConfiguration(tls);
  }

  QNetworkAccessManager manager;
  QNetworkReply* reply = manager.get(get);
  QEventLoop loop;
  bool stopped = false;
  qint64 received = 0;
  QStringList tls_errors;
  const auto drain = [&] {
    while (!stopped && reply->bytesAvailable() > 0) {
      const QByteArray block = reply->read(kReadBlock);
      received += block.size();
      if (!body(std::string_view(block.constData(), static_cast<std::size_t>(block.size())))) {
        stopped = true;
        reply->abort();
      }
    }
  };
  QObject::connect(reply, &QNetworkReply::readyRead, &loop, drain);
  QObject::connect(reply, &QNetworkReply::sslErrors, &loop, [&](const QList<QSslError>& errors) {
    for (const QSslError& error : errors) tls_errors << error.errorString();
  });
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  QTimer cancel_check;
  if (request.cancel != nullptr) {
    QObject::connect(&cancel_check, &QTimer::timeout, &loop, [&] {
      if (!stopped && request.cancel->load()) {
        stopped = true;
        reply->abort();
      }
    });
    cancel_check.start(100);
  }
  if (!reply->isFinished()) loop.exec();
  drain();

  out.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  const QDateTime modified = reply->header(QNetworkRequest::LastModifiedHeader).toDateTime();
  if (modified.isValid()) out.last_modified = modified.toSecsSinceEpoch();
  out.etag = reply->rawHeader("ETag").toStdString();
  const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
  if (length.isValid()) out.content_length = length.toLongLong();
  out.final_url = reply->url().toString().toStdString();

  const QNetworkReply::NetworkError error = reply->error();
  if (stopped) {
    Fail(out, HttpFailure::kStoppedBySink, QStringLiteral("stopped by the receiver"));
  } else if (error == QNetworkReply::SslHandshakeFailedError || !tls_errors.isEmpty()) {
    Fail(out, HttpFailure::kTls,
         tls_errors.isEmpty() ? reply->errorString() : tls_errors.join(QStringLiteral("; ")));
  } else if (error == QNetworkReply::InsecureRedirectError) {
    // Nothing of the file came: the address did not lead to it.
    Fail(out, HttpFailure::kOpen,
         QStringLiteral("the server redirected from HTTPS to an unencrypted address, which is not followed"));
  } else if (error == QNetworkReply::TooManyRedirectsError) {
    Fail(out, HttpFailure::kOpen, QStringLiteral("too many redirects"));
  } else if (error == QNetworkReply::OperationCanceledError || error == QNetworkReply::TimeoutError) {
    Fail(out, HttpFailure::kTimeout,
         QStringLiteral("no answer within %1 s").arg(request.timeout_ms / 1000.0));
  } else if (error != QNetworkReply::NoError && !IsServerAnswer(error)) {
    Fail(out, out.status > 0 ? HttpFailure::kCutOff : HttpFailure::kOpen, reply->errorString());
  } else if (out.status == 200 && out.content_length >= 0 && received < out.content_length) {
    Fail(out, HttpFailure::kCutOff,
         QStringLiteral("the reply ended after %1 of %2 bytes").arg(received).arg(out.content_length));
  }
  delete reply;
  return out;
}

}  // namespace brilox
