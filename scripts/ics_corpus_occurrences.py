"""Occurrences of calendar files as python-recurring-ical-events expands them,
the reference the corpus comparison (scripts/ics-corpus-compare.mjs) measures
the calendar's importer against. Reads the files named on the command line and
prints JSON {file: {"error": text} | {"occurrences": [[day, time, title], ...]}}
with the start day and time ("HH:MM", "" for a date) of every occurrence
between the two days of --from and --to, in the local zone of the process
(TZ): zoned times are converted to it, floating times kept as written."""
import argparse
import datetime
import json
import sys

import icalendar
import recurring_ical_events


def start_of(value):
    if isinstance(value, datetime.datetime):
        if value.tzinfo is not None:
            value = value.astimezone()
        return value.date().isoformat(), value.strftime("%H:%M")
    return value.isoformat(), ""


def occurrences_of(path, first, last):
    with open(path, "rb") as file:
        calendar = icalendar.Calendar.from_ical(file.read())
    found = []
    for event in recurring_ical_events.of(calendar).between(first, last):
        if event.name != "VEVENT" or "DTSTART" not in event:
            continue
        day, time = start_of(event["DTSTART"].dt)
        found.append([day, time, str(event.get("SUMMARY", ""))])
    return sorted(found)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--from", dest="first", required=True)
    parser.add_argument("--to", dest="last", required=True)
    parser.add_argument("files", nargs="+")
    args = parser.parse_args()
    first = datetime.date.fromisoformat(args.first)
    last = datetime.date.fromisoformat(args.last)
    result = {}
    for path in args.files:
        try:
            result[path] = {"occurrences": occurrences_of(path, first, last)}
        except Exception as error:  # the reference cannot read it: left out of the comparison
            result[path] = {"error": f"{type(error).__name__}: {error}"}
    json.dump(result, sys.stdout)


if __name__ == "__main__":
    main()
