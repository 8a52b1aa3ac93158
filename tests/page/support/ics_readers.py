"""Reads a calendar file with Python's icalendar package and expands its
events with recurring_ical_events, as an independent check of the files the
calendar writes. Prints JSON: {"errors": [...], "occurrences": {uid: [day, ...]}}
with the start day (YYYY-MM-DD, in the event's own zone) of every occurrence
between the two given days (the second one excluded)."""
import datetime
import json
import sys

import icalendar
import recurring_ical_events


def day_of(value):
    return value.date() if isinstance(value, datetime.datetime) else value


def main(path, first, last):
    with open(path, "rb") as file:
        calendar = icalendar.Calendar.from_ical(file.read())
    errors = [
        f"{component.name}: {error}"
        for component in calendar.walk()
        for error in getattr(component, "errors", [])
    ]
    start = datetime.date.fromisoformat(first)
    end = datetime.date.fromisoformat(last)
    occurrences = {}
    for event in recurring_ical_events.of(calendar).between(start, end):
        uid = str(event["UID"])
        occurrences.setdefault(uid, []).append(day_of(event["DTSTART"].dt).isoformat())
    for days in occurrences.values():
        days.sort()
    print(json.dumps({"errors": errors, "occurrences": occurrences}))


if __name__ == "__main__":
    main(*sys.argv[1:4])
