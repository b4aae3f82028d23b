/* Sum an order and give members 10% off. */
int total = 0;
for (int i = 0; i < count; i++) {
total += price[i] * qty[i];
}
if (total > 10000 && is_member) {
total = total - total / 10;
}
label = "Total: $" + dollars(total) + "." + cents(total % 100);
url = "https://shop.example/cart?id=42&step=2";
email = user_name + "@" + domain;
while (n > 0 && stock[n - 1] == 0) {
n--;
}
ratio = (hits * 100) / (hits + misses);
if (ratio >= 90) {
bonus = (ratio - 90) * hits;
}
digits = [3, 1, 4, 1, 5, 9, 2, 6];
colours = { "red": 4, "blue": 1, "green": 2 };
x_max = (a + b) * 2 ^ n;
<p class="note">Prices include 8% tax; see #terms.</p>
return total >= 0 ? total : -1;
average = sum / (count > 0 ? count : 1);
adult = (age >= 18) && (age < 65);
note = 'Save as report_2.txt before 5:30 on 11/04.';
