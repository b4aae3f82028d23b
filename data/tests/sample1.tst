Typing by touch is a skill that lasts a lifetime.  Once the fingers know the way to every key,
the mind is free to think about the words instead of the keyboard.
