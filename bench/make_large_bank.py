#!/usr/bin/env python3
"""Writes a large bank in the game's layout for bench/memory.sh, the same bytes each run.

usage: make_large_bank.py QUESTIONS {usual,short} {utf8,tcvn3} > FILE

"usual": questions of 12 to 30 words and answers of 2 to 7, as teachers write them; "short":
"Thủ đô của tỉnh số N là thành phố nào?" with answers of two words, lines of 17 bytes on
average, the hardest shape for memory (a question costs the most beside its text).
"""

import pathlib
import random
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "tests/kiemtra/banks"))
from make_banks import encode_tcvn3  # noqa: E402

WORDS = ("trong các nước sau đây nước nào có diện tích lớn nhất thế giới thủ đô của việt nam là "
         "thành phố nào sông dài nhất châu á chảy qua bao nhiêu quốc gia năm nào chiến thắng "
         "điện biên phủ kết thúc cuộc kháng chiến chống pháp phương trình bậc hai có nghiệm khi "
         "biệt thức lớn hơn hoặc bằng không hợp chất hữu cơ nào sau đây thuộc loại ancol đơn "
         "chức tác giả của truyện kiều là ai nguyễn du hồ xuân hương bà huyện thanh quan").split()


def main():
    count, shape, encoding = int(sys.argv[1]), sys.argv[2], sys.argv[3]
    rng = random.Random(7)

    def words(low, high):
        return " ".join(rng.choice(WORDS) for _ in range(rng.randint(low, high)))

    lines = [str(count)]
    for i in range(1, count + 1):
        if shape == "short":
            lines += [f"Thủ đô của tỉnh số {i} là thành phố nào?", f"Hà Nội {i}", f"Huế {i}",
                      f"Đà Nẵng {i}", f"Vinh {i}"]
        else:
            # Lower-case first letters: TCVN3 has no capitals with a tone.
            lines += [words(12, 30) + "?"] + [words(2, 7) for _ in range(4)]
        lines.append("abcd"[i % 4])
    text = "\n".join(lines) + "\n"
    sys.stdout.buffer.write(encode_tcvn3(text) if encoding == "tcvn3" else text.encode())


if __name__ == "__main__":
    main()
