// Building blocks of a subsystem's `windowNames`: the page-wide names that
// page/main.js mirrors onto window. Values that change are accessor
// properties, so they are copied as descriptors, never read while merging.

/** Accessors that read and write state[key] under the name windowName, for each pair. */
export function stateMirror(state, namesToKeys) {
  const mirror = {};
  for (const [name, key] of Object.entries(namesToKeys)) {
    Object.defineProperty(mirror, name, {
      get: () => state[key],
      set: (value) => {
        state[key] = value;
      },
      enumerable: true,
    });
  }
  return mirror;
}

/** One object with the properties (values and accessors) of all sources; a name twice is an error. */
export function combineNames(...sources) {
  const combined = {};
  for (const source of sources) {
    for (const [name, descriptor] of Object.entries(Object.getOwnPropertyDescriptors(source))) {
      if (name in combined) throw new Error(`page-wide name "${name}" is offered twice`);
      Object.defineProperty(combined, name, descriptor);
    }
  }
  return combined;
}
