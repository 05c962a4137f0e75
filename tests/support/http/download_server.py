#!/usr/bin/env python3
"""A local HTTP(S) server for the download tests, bound to 127.0.0.1 port 0.

Prints its port on the first line of standard output, then serves until its
standard input closes.

    download_server.py FOLDER [CERT KEY]

Addresses (NAME is a file of FOLDER):
  /lm/NAME        200 with Last-Modified (the file's time); 304 when the
                  request's If-Modified-Since is not older
  /nolm/NAME      200 without Last-Modified, whatever the request says
  /status/CODE    that status with a short text body
  /page/NAME      200 with the file, sent as text/html
  /cut/NAME       announces the whole length, sends half and hangs up
  /slow           headers, then silence for 30 s
  /redirect/NAME  302 to /lm/NAME
  /moved?to=URL   302 to URL (another server, another scheme)
  /trickle/NAME   200 with the file in 32 KB pieces, a pause after each
  /etag/NAME      200 with an ETag made from the file's bytes; 304 when the
                  request's If-None-Match names it; the If-None-Match of
                  every request is appended to FOLDER/if-none-match.log
  /junk/MB        200 with that many megabytes of junk bytes
  /report         records the raw query in FOLDER/queries.log and answers a
                  small LoTW report
"""
import email.utils
import hashlib
import os
import ssl
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qs

FOLDER = sys.argv[1]

REPORT = (b"ARRL Logbook of the World Status Report\r\n<PROGRAMID:4>LoTW\r\n<APP_LoTW_NUMREC:1>1\r\n<EOH>\r\n"
          b"<CALL:5>DL1AB<BAND:3>20M<MODE:2>CW<QSO_DATE:8>20240301<TIME_ON:4>1200"
          b"<QSL_RCVD:1>Y<DXCC:3>230<EOR>\r\n")


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def send_body(self, status, body, headers=()):
        self.send_response(status)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def read(self, name):
        path = os.path.join(FOLDER, name)
        with open(path, "rb") as f:
            return f.read(), os.path.getmtime(path)

    def do_GET(self):
        parts = self.path.split("?", 1)
        route = parts[0].strip("/").split("/", 1)
        kind, arg = route[0], (route[1] if len(route) > 1 else "")
        if kind == "lm":
            body, mtime = self.read(arg)
            since = self.headers.get("If-Modified-Since")
            if since and email.utils.parsedate_to_datetime(since).timestamp() >= int(mtime):
                self.send_response(304)
                self.send_header("Content-Length", "0")
                self.end_headers()
                return
            self.send_body(200, body, [("Last-Modified", email.utils.formatdate(mtime, usegmt=True))])
        elif kind == "nolm":
            self.send_body(200, self.read(arg)[0])
        elif kind == "status":
            self.send_body(int(arg), b"status " + arg.encode())
        elif kind == "page":
            self.send_body(200, self.read(arg)[0], [("Content-Type", "text/html")])
        elif kind == "cut":
            body = self.read(arg)[0]
            self.send_response(200)
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body[: len(body) // 2])
            self.wfile.flush()
            self.close_connection = True
            self.connection.shutdown(2)
        elif kind == "slow":
            self.send_response(200)
            self.send_header("Content-Length", "100")
            self.end_headers()
            self.wfile.flush()
            time.sleep(30)
        elif kind == "redirect":
            self.send_response(302)
            self.send_header("Location", "/lm/" + arg)
            self.send_header("Content-Length", "0")
            self.end_headers()
        elif kind == "moved":
            target = parse_qs(parts[1] if len(parts) > 1 else "").get("to", ["/"])[0]
            self.send_response(302)
            self.send_header("Location", target)
            self.send_header("Content-Length", "0")
            self.end_headers()
        elif kind == "trickle":
            body = self.read(arg)[0]
            self.send_response(200)
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            piece = 32 * 1024
            for at in range(0, len(body), piece):
                self.wfile.write(body[at:at + piece])
                self.wfile.flush()
                time.sleep(0.15)
        elif kind == "etag":
            body = self.read(arg)[0]
            tag = '"' + hashlib.sha1(body).hexdigest()[:16] + '"'
            asked = self.headers.get("If-None-Match", "")
            with open(os.path.join(FOLDER, "if-none-match.log"), "a") as log:
                log.write(asked + "\n")
            if asked == tag:
                self.send_response(304)
                self.send_header("ETag", tag)
                self.send_header("Content-Length", "0")
                self.end_headers()
                return
            self.send_body(200, body, [("ETag", tag)])
        elif kind == "junk":
            size = int(arg) << 20
            self.send_response(200)
            self.send_header("Content-Length", str(size))
            self.end_headers()
            block = bytes(range(256)) * 256
            try:
                for _ in range(size // len(block)):
                    self.wfile.write(block)
            except OSError:
                pass
        elif kind == "report":
            with open(os.path.join(FOLDER, "queries.log"), "ab") as log:
                log.write((parts[1] if len(parts) > 1 else "").encode() + b"\n")
            self.send_body(200, REPORT)
        else:
            self.send_body(404, b"no such page")


def main():
    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    if len(sys.argv) == 4:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(sys.argv[2], sys.argv[3])
        server.socket = context.wrap_socket(server.socket, server_side=True)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    print(server.server_address[1], flush=True)
    sys.stdin.read()
    server.shutdown()


if __name__ == "__main__":
    main()
