// The device's languages and the signs its culture writes numbers with, from the browser.
mergeInto(LibraryManager.library, {
  trio_browser_languages__deps: ['$trioText'],
  trio_browser_languages: function () {
    var languages = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language];
    return trioText.give(Array.prototype.filter.call(languages, Boolean).join('\n'));
  },
  // "minus\ngroup" of the locale, or null when the browser does not take the tag.
  trio_number_symbols__deps: ['$trioText'],
  trio_number_symbols: function (tagPtr, tagLength) {
    var parts;
    try {
      parts = new Intl.NumberFormat(trioText.read(tagPtr, tagLength), { useGrouping: true }).formatToParts(-1234567);
    } catch (e) {
      return 0;
    }
    var minus = '-', group = ',';
    for (var i = 0; i < parts.length; ++i) {
      if (parts[i].type === 'minusSign') minus = parts[i].value;
      else if (parts[i].type === 'group') group = parts[i].value;
    }
    return trioText.give(minus + '\n' + group);
  },
});
