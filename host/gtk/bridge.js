// Injected at document start into frames of the app origin only: defines
// window.__SOLLUM__, the page's way to the host services. Every call returns a
// promise that rejects with an Error saying why. The token (filled in by the
// host for each run) lets the host tell these calls from any other script
// that reaches the message handler.
(() => {
  'use strict';
  const handler =
      window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.sollum;
  if (!handler || window.__SOLLUM__) return;
  const token = '@BRIDGE_TOKEN@';
  const post = handler.postMessage.bind(handler);

  const call = (service, method, args) =>
      post({token, service, method, args: args === undefined ? {} : args}).catch((error) => {
        throw error instanceof Error ? error : new Error(String(error));
      });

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
            (error) => reject(new Error(error.message || 'the position is not available')),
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
  };

  const freezeDeep = (object) => {
    for (const value of Object.values(object)) {
      if (value && typeof value === 'object') freezeDeep(value);
    }
    return Object.freeze(object);
  };
  Object.defineProperty(window, '__SOLLUM__', {
    value: freezeDeep(sollum),
    enumerable: false,
    configurable: false,
    writable: false,
  });
})();
