The swimming club met 24 times between March 3 and June 16.  Attendance
rose from 38 swimmers in the first week to 57 in the last, and the 12
youngest members swam 1,850 lengths between them.  The relay team cut
its best time from 2:41.6 to 2:33.9, and the 400 metres record fell
twice: first to 5:12.08, then to 5:09.47.

Fees for the summer are 45 dollars for members under 18, 60 for adults
and 110 for a family of up to 4.  Sessions run from 6:30 to 8:00 on
Mondays and Thursdays, and from 9:15 to 10:45 on Saturdays.  Call
555-0142 or 555-0187 after 5 p.m. to book one of the 30 places; the pool
holds 25 swimmers per lane group, 6 groups in all.

Results of the 50 metres, girls 13-14: 1st 31.26, 2nd 31.89, 3rd 32.04,
4th 33.70, 5th 34.15, 6th 35.92, 7th 36.08 and 8th 38.41 seconds.
