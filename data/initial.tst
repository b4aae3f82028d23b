On Saturday the market opened at 7:30, as it has every week since
1952.  By nine o'clock 46 stalls were busy: apples at 3 for $1, honey in
250-gram jars, eggs @ $2.40 a dozen, and a man who sharpens knives while
you wait.  "Best in the county!" his sign says.

The council asks what you think of new library hours.  Today it opens
from 9 to 5 on weekdays (10 to 2 on Saturdays), and 68% of 1,375 readers
asked for later evenings.  The plan adds 12 hours a week for $18,400 a
year, shared by the council & the Friends of the Library; write to
hours@library.org by May 31, or leave a note at desk #4.

Order #2718 from Hart & Mills: 12 boxes of paper @ $4.25, 3 toner packs
@ $61.90 and 150 folders at 2 for $1, so $311.70 + 8% tax = $336.64 in
all.  Send the bill to <j_hart@hartmills.com>, marked [paid] on
06/14/27.

In science we timed how fast water cools.  A cup at 90 degrees lost 2.5
a minute at first and was near 45 after 20 minutes.  We wrote the rule
as T = 20 + 70 * (0.96 ^ t), where t is the time in minutes, and checked
it against [sheet 7].  For t < 30 the error was < 2%; for t > 60 it was
5% too low.  The 48 readings are in cooling/results_2.csv {draft 3}.

The lesson?  Measure twice, and never trust a rule (or a price!) you
have not tested.
