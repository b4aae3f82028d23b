Typing by touch is a skill that lasts a lifetime.  Once the fingers know the
way to every key, the mind is free to think about the words instead of the
keyboard.  Sit up straight, keep your wrists low, and let your fingers rest
lightly on the home keys between words.
