// For the store test under Node, which has no localStorage: a small one with a quota in
// characters, as browsers count it (keys and values together).
if (typeof globalThis.localStorage === 'undefined') {
  const items = new Map();
  const quota = 600000;
  const used = () => [...items].reduce((n, [k, v]) => n + k.length + v.length, 0);
  globalThis.localStorage = {
    get length() {
      return items.size;
    },
    key(i) {
      return [...items.keys()][i] ?? null;
    },
    getItem(k) {
      return items.has(k) ? items.get(k) : null;
    },
    setItem(k, v) {
      k = String(k);
      v = String(v);
      const old = items.has(k) ? k.length + items.get(k).length : 0;
      if (used() - old + k.length + v.length > quota) {
        const e = new Error('The quota has been exceeded.');
        e.name = 'QuotaExceededError';
        throw e;
      }
      items.set(k, v);
    },
    removeItem(k) {
      items.delete(String(k));
    },
  };
}
