#!/usr/bin/python3
"""Local SMTP server for the mail tests, on 127.0.0.1 only.

It requires STARTTLS (with the certificate and key given) and a login with the one account given,
and writes every message it receives as one line of JSON to standard output: the envelope, the
header's lines as they came, its values as the email package reads them, the parts. With --silent it
accepts connections and never answers; with --greet it sends its greeting and never answers again;
with --stall it takes the whole message, writes it out and never answers the end of the data. It
prints "READY <port>" when it listens and stops when standard input closes.
"""
import argparse
import asyncio
import base64
import email
import email.header
import email.parser
import email.policy
import email.utils
import json
import os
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


def mailbox(headers, raw, name):
    """The display name and the address of a From or To header, as a strict reader sees them; and
    the display name decoded by the rules of RFC 2047 alone, which drop the blanks between two
    encoded words (the strict reader of Python 3.11 keeps one there)."""
    value = headers[name]
    if value is None or len(value.addresses) != 1:
        return None
    address = value.addresses[0]
    return {"name": address.display_name, "address": address.addr_spec,
            "decoded_name": decoded(email.utils.parseaddr(raw.get(name))[0]),
            "defects": [type(d).__name__ for d in value.defects]}


class Handler:
    def __init__(self, stall):
        self.stall = stall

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
        strict = email.parser.BytesHeaderParser(policy=email.policy.default).parsebytes(envelope.content)
        head = envelope.content.replace(b"\r\n", b"\n").split(b"\n\n", 1)[0]
        record = {
            "mail_from": envelope.mail_from,
            "rcpt_tos": envelope.rcpt_tos,
            "login": session.auth_data,
            "tls": session.ssl is not None,
            "from": msg.get("From"),
            "to": msg.get("To"),
            "subject": decoded(msg.get("Subject")),
            "organization": decoded(msg.get("Organization")),
            "subject_strict": str(strict["Subject"]),
            "organization_strict": str(strict["Organization"]),
            "reply_to": msg.get("Reply-To"),
            "date": msg.get("Date"),
            "message_id": msg.get("Message-ID"),
            "from_mailbox": mailbox(strict, msg, "From"),
            "to_mailbox": mailbox(strict, msg, "To"),
            "html": html,
            "attachments": attachments,
            "header_lines": head.decode("utf-8", "replace").split("\n"),
        }
        print(json.dumps(record), flush=True)
        if self.stall:
            await asyncio.Event().wait()
        return "250 OK"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cert")
    parser.add_argument("--key")
    parser.add_argument("--user", default="")
    parser.add_argument("--password", default="")
    parser.add_argument("--silent", action="store_true")
    parser.add_argument("--greet", action="store_true")
    parser.add_argument("--stall", action="store_true")
    args = parser.parse_args()

    port = free_port()
    if args.silent or args.greet:
        listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        listener.bind(("127.0.0.1", port))
        listener.listen(4)
        held = []

        def accept():
            while True:
                conn, _ = listener.accept()
                if args.greet:
                    conn.sendall(b"220 127.0.0.1 ESMTP\r\n")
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
        Handler(args.stall),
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
    sys.stdin.read()
    if args.stall:
        os._exit(0)  # the stalled session would hold the stop
    controller.stop()


if __name__ == "__main__":
    main()
