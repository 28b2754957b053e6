# test_texts.py: the shipped string tables (Polish and English) agree with each other and with their README list;
# the checker itself rejects the faults it exists to catch.
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_texts  # noqa: E402

STRINGS_DIR = os.environ.get("KROJA_STRINGS_DIR") or os.path.join(
    os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "resources", "strings")


def _read(name):
    with open(os.path.join(STRINGS_DIR, name), "rb") as f:
        return f.read()


class ShippedTables(unittest.TestCase):
    def test_tables_and_list_have_no_problems(self):
        self.assertEqual(check_texts.check_dir(STRINGS_DIR), [])

    def test_both_languages_hold_the_same_numbers(self):
        pl, _ = check_texts.parse_table(_read("pl.txt"))
        en, _ = check_texts.parse_table(_read("en.txt"))
        self.assertEqual(sorted(pl), sorted(en))
        self.assertGreater(len(pl), 0)

    def test_texts_that_callers_format_keep_their_arguments(self):
        # The error handlers and dialogs pass these arguments; a table that loses one would read past them.
        readme = check_texts.parse_readme(_read("README.md").decode("utf-8"))
        expected = {40105: ["%d"], 42001: ["%s", "%s"], 42002: ["%s"], 42003: ["%s"], 42004: ["%s"],
                    42102: ["%s"], 42103: ["%s"], 42104: ["%s"], 42105: ["%s"], 43203: ["%s"], 43208: ["%s"],
                    42011: [], 42101: []}
        for lang in ("pl", "en"):
            texts, _ = check_texts.parse_table(_read(lang + ".txt"))
            for number, args in expected.items():
                with self.subTest(lang=lang, number=number):
                    self.assertEqual(readme[number][1], args)
                    self.assertEqual(check_texts.placeholders(texts[number]), args)

    def test_escapes_decode_to_real_new_lines(self):
        en, _ = check_texts.parse_table(_read("en.txt"))
        self.assertTrue(en[42107].startswith("\n"))
        self.assertIn("\n", en[42001])
        self.assertNotIn("\\", en[42001])


class CheckerRejects(unittest.TestCase):
    """Each fixture carries one fault; the checker must name it."""

    TABLE_FAULTS = [
        ("duplicate number", b"1\tA\n1\tB\n", "twice"),
        ("descending numbers", b"2\tA\n1\tB\n", "comes after"),
        ("missing tab", b"1 A\n", "NUMBER<TAB>TEXT"),
        ("empty line", b"1\tA\n\n2\tB\n", "empty line"),
        ("unknown escape", b"1\tA\\qB\n", "unknown escape"),
        ("trailing backslash", b"1\tA\\\n", "unknown escape"),
        ("stray percent", b"1\t100 %\n", "stray"),
        ("empty text", b"1\t\n", "empty text"),
        ("byte-order mark", b"\xef\xbb\xbf1\tA\n", "byte-order mark"),
        ("not UTF-8", b"1\t\xff\n", "UTF-8"),
        ("carriage return", b"1\tA\r\n", "carriage return"),
        ("no final line end", b"1\tA", "no line end"),
    ]

    def test_table_faults(self):
        for name, data, needle in self.TABLE_FAULTS:
            with self.subTest(name):
                _, problems = check_texts.parse_table(data)
                self.assertTrue(any(needle in p for p in problems), problems)

    def test_clean_table_with_comments_and_escapes(self):
        texts, problems = check_texts.parse_table(
            "# group\n1\t a\\tb\\\\c\\n \n2\t50%% %s\n".encode("utf-8"))
        self.assertEqual(problems, [])
        self.assertEqual(texts, {1: " a\tb\\c\n ", 2: "50%% %s"})
        self.assertEqual(check_texts.placeholders(texts[2]), ["%s"])

    def test_placeholders_keep_order_and_flags(self):
        self.assertEqual(check_texts.placeholders("%-8.2f of %i, %ls"), ["%-8.2f", "%i", "%ls"])

    COMPARE_FAULTS = [
        ("number missing in one language", {"pl": {1: "A"}, "en": {}}, {1: ("text", [], [])}, "no text"),
        ("number not listed", {"pl": {1: "A", 2: "B"}, "en": {1: "A", 2: "B"}}, {1: ("text", [], [])},
         "not in the README"),
        ("placeholders swapped", {"pl": {1: "%d %s"}, "en": {1: "%s %d"}}, {1: ("message", ["%s", "%d"], [])},
         "placeholders"),
        ("placeholder dropped", {"pl": {1: "plik"}, "en": {1: "file %s"}}, {1: ("message", ["%s"], [])},
         "placeholders"),
        ("keyword with a blank", {"pl": {1: "Lewa Prawa"}, "en": {1: "Left"}}, {1: ("keyword", [], [])},
         "one word"),
        ("global keyword form", {"pl": {1: "_Left"}, "en": {1: "Left"}}, {1: ("keyword", [], [])}, "one word"),
        ("keywords of one prompt alike", {"pl": {1: "Tak", 2: "tak"}, "en": {1: "Yes", 2: "No"}},
         {1: ("keyword", [], ["kw"]), 2: ("keyword", [], ["kw"])}, "same text"),
        ("keywords of one prompt with one shortcut", {"pl": {1: "Jedna", 2: "Jeden"}, "en": {1: "One", 2: "Two"}},
         {1: ("keyword", [], ["kw"]), 2: ("keyword", [], ["kw"])}, "shortcut"),
        ("join blank in one language only", {"pl": {1: " na formie"}, "en": {1: "on a piece"}},
         {1: ("prompt", [], [])}, "blanks at the ends"),
    ]

    def test_compare_faults(self):
        for name, tables, readme, needle in self.COMPARE_FAULTS:
            with self.subTest(name):
                problems = check_texts.compare(tables, readme)
                self.assertTrue(any(needle in p for p in problems), problems)

    def test_keyword_shortcuts_follow_the_capitals(self):
        for word, short in [("LeftRight", "LR"), ("Para", "P"), ("wszystkie", "WSZYSTKIE"), ("OK", "OK"),
                            ("GóraDół", "GD")]:
            with self.subTest(word):
                self.assertEqual(check_texts.abbreviation(word), short)

    def test_readme_rows(self):
        rows = check_texts.parse_readme(
            "| Number | Kind | Arguments | Set |\n|---|---|---|---|\n| 42001 | message | %s %s | a, b | x |\n")
        self.assertEqual(rows, {42001: ("message", ["%s", "%s"], ["a", "b"])})


if __name__ == "__main__":
    unittest.main()
