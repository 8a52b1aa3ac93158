// Public names of the events subsystem (event store, occurrences, reminders,
// backup). Importing this module touches neither document nor window.
export {};
