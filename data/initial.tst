The quick brown fox jumps over the lazy dog.  Pack my box with five dozen liquor jugs.
A good typist keeps the fingers on the home keys and the eyes on the copy.
