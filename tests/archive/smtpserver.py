#!/usr/bin/python3
"""Local SMTP server for the mail tests, on 127.0.0.1 only.

It requires STARTTLS (with the certificate and key given) and a login with the one account given,
and writes every message it receives as one line of JSON to standard output. With --silent it
accepts connections and never answers. It prints "READY <port>" when it listens and stops when
standard input closes.
"""
import argparse
import base64
import email
import email.header
import json
import socket
import ssl
import sys
import threading

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword


def free_port():
    with socket.socket(socket.AF_INET, socket.SOCK_STREAM) as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def decoded(value):
    if value is None:
        return None
    return str(email.header.make_header(email.header.decode_header(value)))


class Handler:
    async def handle_DATA(self, server, session, envelope):
        msg = email.message_from_bytes(envelope.content)
        html = None
        attachments = []
        for part in msg.walk():
            if part.is_multipart():
                continue
            payload = part.get_payload(decode=True) or b""
            if part.get_filename():
                attachments.append({
                    "filename": part.get_filename(),
                    "content_type": part.get_content_type(),
                    "data": base64.b64encode(payload).decode("ascii"),
                })
            elif part.get_content_type() == "text/html":
                html = payload.decode(part.get_content_charset() or "utf-8")
        record = {
            "mail_from": envelope.mail_from,
            "rcpt_tos": envelope.rcpt_tos,
            "login": session.auth_data,
            "tls": session.ssl is not None,
            "from": msg.get("From"),
            "to": msg.get("To"),
            "subject": decoded(msg.get("Subject")),
            "organization": decoded(msg.get("Organization")),
            "reply_to": msg.get("Reply-To"),
            "date": msg.get("Date"),
            "html": html,
            "attachments": attachments,
        }
        print(json.dumps(record), flush=True)
        return "250 OK"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cert")
    parser.add_argument("--key")
    parser.add_argument("--user", default="")
    parser.add_argument("--password", default="")
    parser.add_argument("--silent", action="store_true")
    args = parser.parse_args()

    port = free_port()
    if args.silent:
        listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        listener.bind(("127.0.0.1", port))
        listener.listen(4)
        held = []

        def accept():
            while True:
                conn, _ = listener.accept()
                held.append(conn)

        threading.Thread(target=accept, daemon=True).start()
        print("READY %d" % port, flush=True)
        sys.stdin.read()
        return

    context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    context.load_cert_chain(args.cert, args.key)

    def authenticator(server, session, envelope, mechanism, auth_data):
        if isinstance(auth_data, LoginPassword):
            login = auth_data.login.decode("utf-8")
            password = auth_data.password.decode("utf-8")
            if login == args.user and password == args.password:
                return AuthResult(success=True, auth_data=login)
        return AuthResult(success=False, handled=False)

    controller = Controller(
        Handler(),
        hostname="127.0.0.1",
        port=port,
        server_hostname="127.0.0.1",
        tls_context=context,
        require_starttls=True,
        auth_require_tls=True,
        auth_required=True,
        authenticator=authenticator,
    )
    controller.start()
    print("READY %d" % port, flush=True)
    try:
        sys.stdin.read()
    finally:
        controller.stop()


if __name__ == "__main__":
    main()
