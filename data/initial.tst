A good typist keeps the fingers on the home keys and the eyes on the copy.
The quick brown fox jumps over the lazy dog, and the five boxing wizards
jump quickly.  Practice a little every day, and your speed will grow.
