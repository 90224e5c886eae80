#!/usr/bin/python3
"""Prints the text of a page, its notes included, without its markup: the characters the page writes in its own
faces beyond those of the window, for cutting the faces down.

Usage: page_text.py PAGE.html
"""
import sys
from html.parser import HTMLParser


class Text(HTMLParser):
    def __init__(self):
        super().__init__()
        self.skipped = 0
        self.parts = []

    def handle_starttag(self, tag, attrs):
        if tag in ("script", "style", "title"):
            self.skipped += 1

    def handle_endtag(self, tag):
        if tag in ("script", "style", "title"):
            self.skipped -= 1

    def handle_data(self, data):
        if not self.skipped:
            self.parts.append(data.strip())


def main():
    with open(sys.argv[1], encoding="utf-8") as f:
        parser = Text()
        parser.feed(f.read())
    print("".join(parser.parts))


if __name__ == "__main__":
    main()
