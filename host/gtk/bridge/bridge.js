// Injected at document start into frames of the app origin only: defines
// window.__SOLLUM__, the page's way to the host services. Every call returns a
// promise that settles: it resolves with the host's answer or rejects with an
// Error saying why. The token (filled in by the host for each run) lets the host
// tell these calls from any other script that reaches the message handler.
(() => {
  'use strict';
  const handler =
      window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.sollum;
  if (!handler || window.__SOLLUM__) return;
  const token = '@BRIDGE_TOKEN@';
  const post = handler.postMessage.bind(handler);

  // The built-ins the checks rely on, taken before the page can replace them.
  const {getPrototypeOf, keys, freeze, defineProperty, values} = Object;
  const objectPrototype = Object.prototype;
  const isArray = Array.isArray;
  const isWellFormed = Function.prototype.call.bind(String.prototype.isWellFormed);
  const ErrorType = Error;
  const parseJson = JSON.parse;

  // What one call may carry: plain data (text, numbers, booleans, null, arrays and
  // plain objects), nested at most MAX_DEPTH deep, with at most MAX_ITEMS items in an
  // array or object, MAX_VALUES values in all and MAX_TEXT UTF-16 units of text.
  const MAX_DEPTH = 32;
  const MAX_ITEMS = 10000;
  const MAX_VALUES = 100000;
  const MAX_TEXT = 65 * 1024 * 1024;
  // The host's own limit on a document (a snapshot, a store change), filled in with the token.
  const MAX_DOCUMENT_BYTES = Number('@MAX_DOCUMENT_BYTES@');

  // How an error names the argument at `path` ("text", "args.name", "filters[0]").
  const describe = (path) => `\`${path.length > 60 ? path.slice(0, 60) + '…' : path}\``;

  // A copy of `value` that the host can take whole, or an Error naming what it cannot.
  const carry = (value, path, depth, budget) => {
    const where = describe(path);
    if (--budget.values < 0) throw new ErrorType(`the arguments hold more than ${MAX_VALUES} values`);
    switch (typeof value) {
      case 'string':
        if (!isWellFormed(value)) {
          throw new ErrorType(
              `${where} holds a broken character (an unpaired UTF-16 surrogate); only whole texts can be sent`);
        }
        budget.text -= value.length;
        if (budget.text < 0) throw new ErrorType(`the arguments hold more than ${MAX_TEXT} characters of text`);
        return value;
      case 'number':
      case 'boolean':
      case 'undefined':
        return value;
      case 'object':
        break;
      default:  // function, symbol, bigint
        throw new ErrorType(`${where} is a ${typeof value}, which cannot be sent to the host`);
    }
    if (value === null) return null;
    if (depth >= MAX_DEPTH) throw new ErrorType(`${where} is nested more than ${MAX_DEPTH} levels deep`);
    if (isArray(value)) {
      const length = value.length;
      if (length > MAX_ITEMS) throw new ErrorType(`${where} holds more than ${MAX_ITEMS} items`);
      const copy = [];
      for (let i = 0; i < length; i++) copy.push(carry(value[i], `${path}[${i}]`, depth + 1, budget));
      return copy;
    }
    const prototype = getPrototypeOf(value);
    if (prototype !== objectPrototype && prototype !== null) {
      throw new ErrorType(`${where} is not plain data (a ${String(value)}), which cannot be sent to the host`);
    }
    const names = keys(value);
    if (names.length > MAX_ITEMS) throw new ErrorType(`${where} holds more than ${MAX_ITEMS} items`);
    const copy = {};
    for (const name of names) {
      const item = carry(value[name], path ? `${path}.${name}` : name, depth + 1, budget);
      if (item !== undefined) copy[name] = item;
    }
    return copy;
  };

  const call = async (service, method, args) => {
    const budget = {values: MAX_VALUES, text: MAX_TEXT};
    const message = {token, service, method, args: carry(args === undefined ? {} : args, '', 0, budget)};
    try {
      return await post(message);
    } catch (error) {
      throw error instanceof ErrorType ? error : new ErrorType(String(error));
    }
  };

  // A text of more UTF-16 units than the cap has more bytes too: refused before it travels.
  const callWithDocument = async (method, text, what, service = 'profile') => {
    if (typeof text === 'string' && text.length > MAX_DOCUMENT_BYTES) {
      const mebibytes = MAX_DOCUMENT_BYTES / (1024 * 1024);
      throw new ErrorType(`${what} is larger than ${mebibytes} MiB (${text.length} characters)`);
    }
    return call(service, method, {text});
  };

  const positionToObject = (position) => ({
    timestamp: position.timestamp,
    coords: {
      latitude: position.coords.latitude,
      longitude: position.coords.longitude,
      accuracy: position.coords.accuracy,
      altitude: position.coords.altitude,
      altitudeAccuracy: position.coords.altitudeAccuracy,
      heading: position.coords.heading,
      speed: position.coords.speed,
    },
  });

  const sollum = {
    core: {
      invoke: (command, args) => call('core', 'invoke', {command, args}),
    },
    // Registered in this order: geolocation, dialog, fs, opener.
    geolocation: {
      // The web view's own geolocation, whose permission the host grants to this origin.
      getCurrentPosition: (options) => new Promise((resolve, reject) => {
        navigator.geolocation.getCurrentPosition(
            (position) => resolve(positionToObject(position)),
            (error) => reject(new ErrorType(error.message || 'the position is not available')),
            options,
        );
      }),
      requestPermissions: () => call('geolocation', 'requestPermissions'),
    },
    dialog: {
      save: (options) => call('dialog', 'save', options || {}),
    },
    fs: {
      writeTextFile: (path, text) => call('fs', 'writeTextFile', {path, text}),
    },
    opener: {
      openUrl: (url) => call('opener', 'openUrl', {url}),
      // Shows the folder that holds the file or folder at path.
      revealItemInDir: (path) => call('opener', 'revealItemInDir', {path}),
    },
    // A due reminder as a desktop notification: plain text only (title at most 200
    // characters, body at most 1,000) and the day, a Gregorian date key, that a
    // click on it opens. Rejects when the desktop has no notification service.
    notifications: {
      postReminder: ({title, body, dateKey} = {}) =>
        call('notifications', 'postReminder', {title, body, dateKey}),
    },
    // The event database and the snapshots of the page's data, kept in the profile folder.
    profile: {
      // {items: [[key, value], ...], created}: everything stored, read at start. The host
      // answers one JSON text: far quicker to carry and parse than the same as a value.
      openStore: async () => parseJson(await call('profile', 'openStore')),
      // text: JSON {"set": [[key, value], ...], "remove": [key, ...]}, applied as one
      // transaction; resolves once it is on the disk.
      // Every refusal starts with "full: " (the disk is full) or "failed: ".
      commitStore: (text) =>
        callWithDocument('commitStore', text, 'the change').catch((error) => {
          const message = String(error && error.message);
          if (message.startsWith('full: ') || message.startsWith('failed: ')) throw error;
          throw new ErrorType('failed: ' + message);
        }),
      // Moves an unusable database aside and starts an empty one; answers as openStore.
      resetStore: async () => parseJson(await call('profile', 'resetStore')),
      writeSnapshot: (text) => callWithDocument('writeSnapshot', text, 'the snapshot'),
      readSnapshot: (name) => call('profile', 'readSnapshot', {name}),
      listSnapshots: () => call('profile', 'listSnapshots'),
      // With a text, keeps that text; without one, a copy of latest.json.
      preserveSnapshot: (text) => call('profile', 'preserveSnapshot', {text}),
      // The reminder schedule the background service reads (JSON text, at most 4 MiB).
      writeReminderSchedule: (text) => call('profile', 'writeReminderSchedule', {text}),
    },
    // The calendar file kept up to date. The page never names its path: choose()
    // opens the save dialog and the host remembers the chosen path in the profile
    // (answers it, or null when cancelled); path() answers it or null; write(text)
    // replaces that file atomically; forget() stops writing it and leaves the file.
    feed: {
      choose: ({defaultPath} = {}) => call('feed', 'choose', {defaultPath}),
      path: () => call('feed', 'path'),
      write: (text) => callWithDocument('write', text, 'the calendar file', 'feed'),
      forget: () => call('feed', 'forget'),
    },
    // The background reminder service's side of the window.
    reminders: {
      // {unseen: [[from, to], ...] (ms; neither the window nor the service ran),
      //  openDay: the day a notification's "Open" asked for, or null}.
      beginSession: () => call('reminders', 'beginSession'),
      // Whether the service starts at login; setAutostart answers the new state.
      autostart: () => call('reminders', 'autostart'),
      setAutostart: (enabled) => call('reminders', 'setAutostart', {enabled}),
    },
  };

  const freezeDeep = (object) => {
    for (const value of values(object)) {
      if (value && typeof value === 'object') freezeDeep(value);
    }
    return freeze(object);
  };
  defineProperty(window, '__SOLLUM__', {
    value: freezeDeep(sollum),
    enumerable: false,
    configurable: false,
    writable: false,
  });
})();
