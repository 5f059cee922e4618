#!/usr/bin/env python3
"""Checks the shipped quiz question files.

    python3 tools/content/check_quiz.py [CONTENT_DIR]

For content/resources/Quiz/Quiz_it.json and Quiz_en.json: valid UTF-8 JSON of the
question-file shape (root "name" and "children"; every question with "name", "Type",
"Question", "Answer_1".."Answer_4", "Correct"), known types, at least MIN_PER_TYPE
questions of each type, "Correct" a whole number from 1 to 4, four different
non-empty answers, the same question ids with the same types and correct answers in
both languages, and every id named in content/facts.md next to the fact it rests on.
Prints one line per problem and exits 1 if there is any, 0 otherwise.
"""
import json
import pathlib
import re
import sys

TYPES = ("Quiz_1", "Quiz_2", "Quiz_3")
LANGUAGES = ("it", "en")
MIN_PER_TYPE = 12
KEYS = ("name", "Type", "Question", "Answer_1", "Answer_2", "Answer_3", "Answer_4", "Correct")


def load(path, problems):
    try:
        document = json.loads(path.read_text(encoding="utf-8"))
    except (OSError, UnicodeDecodeError, json.JSONDecodeError) as error:
        problems.append(f"{path.name}: cannot read: {error}")
        return {}
    if not isinstance(document, dict) or not isinstance(document.get("children"), list):
        problems.append(f"{path.name}: root must be an object with a \"children\" array")
        return {}
    questions = {}
    for index, question in enumerate(document["children"]):
        where = f"{path.name}: question {index + 1}"
        if not isinstance(question, dict):
            problems.append(f"{where}: not an object")
            continue
        missing = [key for key in KEYS if not isinstance(question.get(key), str)]
        if missing:
            problems.append(f"{where}: missing or not a string: {', '.join(missing)}")
            continue
        qid = question["name"]
        where = f"{path.name}: {qid}"
        if qid in questions:
            problems.append(f"{where}: duplicate id")
        if question["Type"] not in TYPES:
            problems.append(f"{where}: unknown type {question['Type']!r}")
        if not re.fullmatch(r"[1-4]", question["Correct"]):
            problems.append(f"{where}: \"Correct\" must be 1 to 4, is {question['Correct']!r}")
        answers = [question[f"Answer_{n}"].strip() for n in range(1, 5)]
        if any(not answer for answer in answers) or not question["Question"].strip():
            problems.append(f"{where}: empty question or answer")
        if len(set(answers)) != 4:
            problems.append(f"{where}: answers are not four different texts")
        questions[qid] = question
    for qtype in TYPES:
        count = sum(1 for q in questions.values() if q["Type"] == qtype)
        if count < MIN_PER_TYPE:
            problems.append(f"{path.name}: {count} questions of {qtype}, at least {MIN_PER_TYPE} needed")
    return questions


def main():
    content = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parents[2] / "content"
    problems = []
    files = {lang: load(content / "resources" / "Quiz" / f"Quiz_{lang}.json", problems) for lang in LANGUAGES}
    first, second = (files[lang] for lang in LANGUAGES)
    for qid in sorted(set(first) ^ set(second)):
        problems.append(f"{qid}: present in only one language")
    for qid in sorted(set(first) & set(second)):
        for key in ("Type", "Correct"):
            if first[qid][key] != second[qid][key]:
                problems.append(f"{qid}: {key} differs between the languages")
    try:
        facts = (content / "facts.md").read_text(encoding="utf-8")
    except OSError as error:
        facts = ""
        problems.append(f"facts.md: cannot read: {error}")
    cited = set(re.findall(r"\bQ\d{3}\b", facts))
    for qid in sorted(set(first) | set(second)):
        if qid not in cited:
            problems.append(f"{qid}: not traced to a fact in facts.md")
    for problem in problems:
        print(problem)
    total = len(first) + len(second)
    print(f"check_quiz: {total} questions in {len(LANGUAGES)} languages, {len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
