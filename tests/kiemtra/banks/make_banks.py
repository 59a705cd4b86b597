#!/usr/bin/env python3
"""Makes the test banks of tracnghiem-kiemtra from one source: source.bodecauhoi, five
questions in the game's own format (UTF-8, LF). Every bank here holds the same five questions,
saved the ways teachers save them: in other encodings, with the shapes teachers write, as a
spreadsheet export and in the Aiken format; and the bad inputs `--sua` must refuse.

Run it again after changing the source: `python3 make_banks.py` rewrites every bank in this
folder and gives the same bytes each time; `python3 make_banks.py FOLDER` writes them into
FOLDER instead (the test suite does that and compares the two).

The TCVN3 and VNI tables below are written from the published tables ("Unicode & Vietnamese
Legacy Character Encodings", vietunicode.sourceforge.net/charset) independently of the
program's decoder, which works the other way round (bytes to combining marks), so that each
checks the other. The source avoids capitals with tones: TCVN3 has none (the ABC fonts show
capitals by setting the lower-case codes in an upper-case font).
"""

import pathlib
import sys
import unicodedata

HERE = pathlib.Path(__file__).resolve().parent

# TCVN3 (ABC): lower-case letters with tones, and the seven letters with vowel signs.
TCVN3 = dict(zip(
    "àảãáạằẳẵắặầẩẫấậèẻẽéẹềểễếệìỉĩíịòỏõóọồổỗốộờởỡớợùủũúụừửữứựỳỷỹýỵ",
    [0xB5, 0xB6, 0xB7, 0xB8, 0xB9, 0xBB, 0xBC, 0xBD, 0xBE, 0xC6, 0xC7, 0xC8, 0xC9, 0xCA, 0xCB,
     0xCC, 0xCE, 0xCF, 0xD0, 0xD1, 0xD2, 0xD3, 0xD4, 0xD5, 0xD6, 0xD7, 0xD8, 0xDC, 0xDD, 0xDE,
     0xDF, 0xE1, 0xE2, 0xE3, 0xE4, 0xE5, 0xE6, 0xE7, 0xE8, 0xE9, 0xEA, 0xEB, 0xEC, 0xED, 0xEE,
     0xEF, 0xF1, 0xF2, 0xF3, 0xF4, 0xF5, 0xF6, 0xF7, 0xF8, 0xF9, 0xFA, 0xFB, 0xFC, 0xFD, 0xFE]))
TCVN3.update(zip("ĂÂÊÔƠƯĐăâêôơưđ", range(0xA1, 0xAF)))

# VNI-Windows: a letter is its base letter, then one byte for its vowel sign and tone.
# Keys: (vowel sign, tone) as combining characters; values: the byte after a small letter.
VNI_MARKS = {
    ("", "\u0301"): 0xF9, ("", "\u0300"): 0xF8, ("", "\u0309"): 0xFB, ("", "\u0303"): 0xF5,
    ("", "\u0323"): 0xEF,
    ("\u0302", ""): 0xE2, ("\u0302", "\u0301"): 0xE1, ("\u0302", "\u0300"): 0xE0,
    ("\u0302", "\u0309"): 0xE5, ("\u0302", "\u0303"): 0xE3, ("\u0302", "\u0323"): 0xE4,
    ("\u0306", ""): 0xEA, ("\u0306", "\u0301"): 0xE9, ("\u0306", "\u0300"): 0xE8,
    ("\u0306", "\u0309"): 0xFA, ("\u0306", "\u0303"): 0xFC, ("\u0306", "\u0323"): 0xEB,
}
# Letters of one byte (small; the capital is 0x20 lower), and the horn letters as a base.
VNI_SINGLE = {"í": 0xED, "ì": 0xEC, "ỉ": 0xE6, "ĩ": 0xF3, "ị": 0xF2, "ỵ": 0xEE, "ơ": 0xF4,
              "ư": 0xF6, "đ": 0xF1}
TONES = "\u0300\u0301\u0303\u0309\u0323"
CP1252_HIGH = {ch: bytes([b]) for b in range(0x80, 0xA0)
               for ch in [bytes([b]).decode("cp1252", errors="ignore")] if ch}


def vni_letter(ch):
    small = ch.lower()
    capital = ch != small
    shift = 0x20 if capital else 0
    if small in VNI_SINGLE:
        return bytes([VNI_SINGLE[small] - shift])
    parts = unicodedata.normalize("NFD", small)
    base, marks = parts[0], parts[1:]
    sign = "".join(m for m in marks if m in "\u0302\u0306")
    tone = "".join(m for m in marks if m in TONES)
    horn = "\u031B" in marks
    if horn:  # ơ, ư with a tone: the one-byte letter, then the tone
        head = vni_letter(unicodedata.normalize("NFC", base + "\u031B").upper() if capital
                          else unicodedata.normalize("NFC", base + "\u031B"))
        return head + bytes([VNI_MARKS[("", tone)] - shift])
    head = (base.upper() if capital else base).encode("ascii")
    return head + bytes([VNI_MARKS[(sign, tone)] - shift])


def encode_vni(text):
    out = bytearray()
    for ch in text:
        if ord(ch) < 0x80:
            out += ch.encode("ascii")
        elif ch in CP1252_HIGH:
            out += CP1252_HIGH[ch]
        else:
            out += vni_letter(ch)
    return bytes(out)


def encode_tcvn3(text):
    out = bytearray()
    for ch in text:
        if ord(ch) < 0x80:
            out += ch.encode("ascii")
        elif ch in CP1252_HIGH:
            out += CP1252_HIGH[ch]
        else:
            out.append(TCVN3[ch] if ch in TCVN3 else TCVN3[ch.lower()])
    return bytes(out)


def encode_cp1258(text):
    """As Windows writes Vietnamese in code page 1258: a precomposed letter where the code
    page has it, otherwise the letter with its vowel sign, then the tone as a combining
    byte."""
    out = bytearray()
    for ch in text:
        try:
            out += ch.encode("cp1258")
            continue
        except UnicodeEncodeError:
            pass
        parts = unicodedata.normalize("NFD", ch)
        tone = "".join(m for m in parts if m in TONES)
        base = unicodedata.normalize("NFC", "".join(m for m in parts if m not in TONES))
        out += base.encode("cp1258") + tone.encode("cp1258")
    return bytes(out)


def read_source():
    lines = (HERE / "source.bodecauhoi").read_text(encoding="utf-8").split("\n")
    count = int(lines[0])
    questions = [lines[1 + 6 * k: 7 + 6 * k] for k in range(count)]
    return questions


def bank(questions, count=None, ending="\n"):
    lines = [str(len(questions) if count is None else count)]
    for question in questions:
        lines += question
    return ending.join(lines) + ending


def split_in_two(text):
    """The question as a teacher breaks it over two lines: after its fourth word."""
    words = text.split(" ")
    return [" ".join(words[:4]), " ".join(words[4:])]


def csv_field(text, separator):
    if any(c in text for c in (separator, '"', "\n", "\r")):
        return '"' + text.replace('"', '""') + '"'
    return text


def csv(questions, separator, header=True):
    rows = []
    if header:
        rows.append(["Câu hỏi", "Đáp án A", "Đáp án B", "Đáp án C", "Đáp án D", "Đáp án đúng"])
    for question in questions:
        rows.append(question[:5] + [question[5].upper()])
    return "".join(separator.join(csv_field(f, separator) for f in row) + "\r\n" for row in rows)


def main():
    questions = read_source()
    clean = bank(questions)
    assert clean.encode("utf-8") == (HERE / "source.bodecauhoi").read_bytes(), \
        "source.bodecauhoi must be a clean bank"
    windows = bank(questions, ending="\r\n")
    banks = {
        # The encodings.
        "utf8-bom.bodecauhoi": b"\xef\xbb\xbf" + windows.encode("utf-8"),
        "utf16le.bodecauhoi": b"\xff\xfe" + windows.encode("utf-16-le"),
        "utf16be.bodecauhoi": b"\xfe\xff" + windows.encode("utf-16-be"),
        "utf16le-no-bom.bodecauhoi": windows.encode("utf-16-le"),
        "cp1258.bodecauhoi": encode_cp1258(windows),
        "tcvn3.bodecauhoi": encode_tcvn3(windows),
        "vni.bodecauhoi": encode_vni(windows),
        # The shapes teachers write.
        "blank-lines.bodecauhoi": ("5\n" + "\n\n".join(
            "\n".join(q) for q in questions) + "\n").encode("utf-8"),
        "two-line-question.bodecauhoi": bank(
            questions[:1] + [split_in_two(questions[1][0]) + questions[1][1:]]
            + questions[2:]).encode("utf-8"),
        "count-low.bodecauhoi": bank(questions, count=3).encode("utf-8"),
        "numbered.bodecauhoi": "".join(
            f"Câu {k + 1}: {q[0]}\n" + "".join(f"{'ABCD'[i]}. {q[1 + i]}\n" for i in range(4))
            + f"Đáp án: {q[5].upper()}\n\n" for k, q in enumerate(questions)).encode("utf-8"),
        "keys.bodecauhoi": bank([q[:5] + [key] for q, key in zip(
            questions, ["A", "c ", "d.", "B", "Đáp án: c"])]).encode("utf-8"),
        # Spreadsheets and the Aiken format.
        "excel-utf8.csv": b"\xef\xbb\xbf" + csv(questions, ",").encode("utf-8"),
        "semicolon.csv": csv(questions, ";").encode("utf-8"),
        "tab-no-header.txt": csv(questions, "\t", header=False).encode("utf-8"),
        "excel-cp1258.csv": encode_cp1258(csv(questions, ",")),
        "aiken.txt": "".join(
            q[0] + "\n" + "".join(f"{'ABCD'[i]}. {q[1 + i]}\n" for i in range(4))
            + f"ANSWER: {q[5].upper()}\n\n" for q in questions).encode("utf-8"),
        # What `--sua` must refuse.
        "bad-line-break.csv": csv(
            questions[:1] + [["\n".join(split_in_two(questions[1][0]))] + questions[1][1:]]
            + questions[2:], ",").encode("utf-8"),
        "bad-three-answers.bodecauhoi": bank(
            questions[:1] + [questions[1][:4] + questions[1][5:]] + questions[2:]).encode("utf-8"),
        "bad-key.bodecauhoi": bank(
            questions[:2] + [questions[2][:5] + ["Nguyễn Du"]] + questions[3:]).encode("utf-8"),
        "bad-aiken-five-answers.txt": (questions[0][0] + "\nA. 1\nB. 2\nC. 3\nD. 4\nE. 5\n"
                                       "ANSWER: A\n").encode("utf-8"),
    }
    folder = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else HERE
    for name, data in banks.items():
        (folder / name).write_bytes(data)


if __name__ == "__main__":
    main()
