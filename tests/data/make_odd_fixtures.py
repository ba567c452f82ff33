# Odd but real-world layouts, made from the plain fixtures beside this file:
# each is a file other programs read in full, on which a careless save loses
# or damages something. Run by make_fixtures.sh after the plain fixtures.
import struct


def read(name):
    with open(name, "rb") as f:
        return f.read()


def write(name, data):
    with open(name, "wb") as f:
        f.write(data)


# An iTunes-style M4A: the booleans cpil and pgap (one byte each) and a
# two-byte tmpo of 0, as iTunes writes them.
def mp4_atom(name, body):
    return struct.pack(">I", 8 + len(body)) + name + body


def mp4_number(name, value):
    data = mp4_atom(b"data", struct.pack(">II", 0x15, 0) + value)
    return mp4_atom(name, data)


def add_to_ilst(m4a, extra):
    """Appends atoms to moov.udta.meta.ilst, growing every parent atom.
    The movie atom must come after the media data, so no offset moves."""
    assert m4a.index(b"mdat") < m4a.index(b"moov")
    path = [b"moov", b"udta", b"meta", b"ilst"]
    out = bytearray(m4a)
    start, end, parents = 0, len(out), []
    for name in path:
        at = start
        while at < end:
            size = struct.unpack(">I", out[at:at + 4])[0]
            if out[at + 4:at + 8] == name:
                break
            at += size
        assert at < end, name
        parents.append(at)
        start = at + 8 + (4 if name == b"meta" else 0)  # meta is a full atom
        end = at + size
    for at in parents:
        size = struct.unpack(">I", out[at:at + 4])[0]
        out[at:at + 4] = struct.pack(">I", size + len(extra))
    out[end:end] = extra
    return bytes(out)


write("itunes.m4a", add_to_ilst(read("tagged.m4a"),
                                mp4_number(b"cpil", b"\x01") + mp4_number(b"pgap", b"\x01") +
                                mp4_number(b"tmpo", b"\x00\x00")))


# An MP3 whose ID3v2.3 tag holds two comments without description, in
# English and in German.
def v23_frame(fid, body):
    return fid + struct.pack(">I", len(body)) + b"\x00\x00" + body


def syncsafe(n):
    return bytes([(n >> 21) & 0x7F, (n >> 14) & 0x7F, (n >> 7) & 0x7F, n & 0x7F])


frames = (v23_frame(b"TIT2", b"\x00Two comments") +
          v23_frame(b"COMM", b"\x00eng\x00English comment") +
          v23_frame(b"COMM", b"\x00deu\x00Deutscher Kommentar"))
write("two-comments.mp3", b"ID3\x03\x00\x00" + syncsafe(len(frames)) + frames + read("plain.mp3"))


# RIFF chunks of the WAV fixture: (id, data) in file order.
def riff_chunks(wav):
    chunks, at = [], 12
    while at + 8 <= len(wav):
        size = struct.unpack("<I", wav[at + 4:at + 8])[0]
        chunks.append((wav[at:at + 4], wav[at + 8:at + 8 + size]))
        at += 8 + size + (size & 1)
    return chunks


def riff(chunks, declared=None):
    """The WAV file of the chunks; `declared` overrides a chunk's size field."""
    body = b"WAVE"
    for cid, data in chunks:
        size = declared.get(cid, len(data)) if declared else len(data)
        body += cid + struct.pack("<I", size) + data + (b"\x00" if len(data) & 1 else b"")
    return b"RIFF" + struct.pack("<I", len(body)) + body


def info_list(fields):
    body = b"INFO"
    for fid, text in fields:
        value = text.encode() + b"\x00"
        body += fid + struct.pack("<I", len(value)) + value + (b"\x00" if len(value) & 1 else b"")
    return (b"LIST", body)


wav = riff_chunks(read("tagged.wav"))
# A recorder that never finished its header: the data chunk declares 0 bytes.
write("zero-data.wav", riff(wav, {b"data": 0}))
# A second INFO list after the audio, with fields the first does not have.
write("two-info.wav", riff(wav + [info_list([(b"ICMT", "Second list comment"), (b"IGNR", "Jazz")])]))


# A FLAC file whose comment block declares only the vendor text and the
# field count: its fields follow, outside the declared size, before the audio.
flac = read("tagged.flac")
assert flac[4] == 0 and flac[42] == 0x84  # STREAMINFO, then the comment block, last
vendor = struct.unpack("<I", flac[46:50])[0]
short = 4 + vendor + 4
write("short-comment.flac", flac[:43] + short.to_bytes(3, "big") + flac[46:])
