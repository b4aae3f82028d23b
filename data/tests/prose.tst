For forty years Ada Morrow climbed the hundred and twelve steps of the
lighthouse every evening at dusk.  She trimmed the wick, polished the
great lens until it shone, and wrote the weather in a book that no one
else ever read.  When the ships passed safely in the night, nobody
thanked her; that, she said, was the whole point of the job.
