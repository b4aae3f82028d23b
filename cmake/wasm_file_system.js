// Linked into every program of the browser build (--pre-js). Emscripten
// 3.1.6 keeps a file that a rename replaced in its table of names: the name
// still leads to it once the renamed file is removed, so a history file or a
// test file that was saved through a copy came back, old contents and all,
// after it was deleted. The replaced file is taken out of the table here.
Module['preRun'] = [].concat(Module['preRun'] || [], function () {
  var rename = FS.rename;
  FS.rename = function (oldPath, newPath) {
    var lookupByName = function () {
      var parent = FS.lookupPath(newPath, { parent: true }).node;
      return FS.lookupNode(parent, PATH.basename(newPath));
    };
    var replaced = null;
    try {
      replaced = lookupByName();
    } catch (e) {
      replaced = null;
    }
    rename(oldPath, newPath);
    if (replaced && lookupByName() !== replaced) FS.hashRemoveNode(replaced);
  };
});
