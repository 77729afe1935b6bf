// The browser's local storage as an area of text items (platform/store/item_area.h).
mergeInto(LibraryManager.library, {
  // Null when the page may not use local storage (disabled, or a sandboxed frame), with the reason.
  trio_storage_open__deps: ['$trioText'],
  trio_storage_open: function () {
    try {
      var probe = '\u0001trio-probe';
      window.localStorage.setItem(probe, '');
      window.localStorage.removeItem(probe);
      return 0;
    } catch (e) {
      return trioText.give(String(e && e.message || e));
    }
  },
  trio_storage_get__deps: ['$trioText'],
  trio_storage_get: function (namePtr, nameLength) {
    return trioText.give(window.localStorage.getItem(trioText.read(namePtr, nameLength)));
  },
  // Null when stored; the browser's reason otherwise (a full storage: QuotaExceededError).
  trio_storage_set__deps: ['$trioText'],
  trio_storage_set: function (namePtr, nameLength, textPtr, textLength) {
    try {
      window.localStorage.setItem(trioText.read(namePtr, nameLength), trioText.read(textPtr, textLength));
      return 0;
    } catch (e) {
      return trioText.give((e && e.name ? e.name + ': ' : '') + (e && e.message || e));
    }
  },
  trio_storage_remove__deps: ['$trioText'],
  trio_storage_remove: function (namePtr, nameLength) {
    window.localStorage.removeItem(trioText.read(namePtr, nameLength));
  },
  // Every name starting with the prefix, as a JSON array of strings.
  trio_storage_names__deps: ['$trioText'],
  trio_storage_names: function (prefixPtr, prefixLength) {
    var prefix = trioText.read(prefixPtr, prefixLength);
    var names = [];
    for (var i = 0; i < window.localStorage.length; ++i) {
      var name = window.localStorage.key(i);
      if (name !== null && name.lastIndexOf(prefix, 0) === 0) names.push(JSON.stringify(name));
    }
    return trioText.give('[' + names.join(',') + ']');
  },
});
